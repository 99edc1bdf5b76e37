#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/TextIndex.h"

namespace trasor {

// One route node. Links are node indices as decimal texts, or "99999".
struct TPozice {
  std::string Pozice;    // position address
  std::string Hranicni;  // "1" boundary node, "0" inner node
  std::string Pred;      // predecessor index or "99999"
  std::string Po;        // successor index or "99999"
  std::string Ulice;     // aisle "0".."7"
};

// The route nodes of one planning run and the route read off their links (Trasa).
// Nodes are only appended, so an index stays valid until Clear. Index arguments outside the list
// throw InternalError; nothing reads outside the arrays.
//
// The node texts stay the truth. Beside them the list keeps what the planner reads over and over:
// the texts' integer readings, the address fields parsed on first use, an index from Pozice to
// node, and counts of the nodes that the loop tests look for. A text that is no plain decimal
// number is parsed again each time it is read, so that it fails exactly where it is used.
class TSeznamp {
 public:
  void Clear();
  int Count() const;

  // Appends unless a node with the same Pozice exists.
  void AddPozice(std::string pozice, std::string hranicni, std::string pred, std::string po,
                 std::string ulice);
  // Guarded append of an aisle end node (rack row 1 has its own rule).
  void AddBoundaryPozice(std::string pozice, std::string hranicni, std::string pred, std::string po,
                         std::string ulice);
  // Last node with this Pozice, or 99999.
  int IndexOfPozice(const std::string& pozice) const;

  const std::string& GetPozice(int i) const;
  const std::string& GetHranicni(int i) const;
  const std::string& GetPred(int i) const;
  const std::string& GetPo(int i) const;
  const std::string& GetUlice(int i) const;
  void SetPred(int i, std::string pred);
  void SetPo(int i, std::string po);

  bool HasUnlinkedBoundary() const;
  bool AisleHasUnlinked(int aisle) const;
  std::string RowExtentCode(int row) const;

  // Follows Po from "08-07-01c" into Trasa, at most Count() entries.
  void ExtractRoute();
  int RouteCount() const;
  int RouteAt(int i) const;

  const std::vector<TPozice>& Nodes() const { return nodes_; }

  // --- readings of the node texts, as the planning reads them ------------------------------
  // Integer readings of Pred, Po, Ulice and Hranicni (ConversionError for a text that is none).
  int PredNumber(int i) const;
  int PoNumber(int i) const;
  int UliceNumber(int i) const;
  int HranicniNumber(int i) const;
  // Text tests: Pred or Po is exactly "99999", Hranicni exactly "1".
  bool PredIsNone(int i) const;
  bool PoIsNone(int i) const;
  bool IsBoundaryText(int i) const;
  // Address fields of Pozice: rack row, section, slot (parsed once, on first use) and the level
  // number of the last character.
  int NodeRow(int i) const;
  int NodeSection(int i) const;
  int NodeSlot(int i) const;
  int NodeLevel(int i) const;

 private:
  static constexpr int kUnread = -2147483647 - 1;  // no cached value

  // What the list knows about a node beside its texts.
  struct Readings {
    int pred = kUnread;  // kUnread: the text is no plain decimal number, parse it when read
    int po = kUnread;
    int ulice = kUnread;
    int hranicni = kUnread;
    mutable int row = kUnread;  // parsed on first use
    mutable int section = kUnread;
    mutable int slot = kUnread;
    mutable int level = kUnread;
  };

  const TPozice& At(int i) const;
  TPozice& At(int i);
  const Readings& ReadingsAt(int i) const;
  void Append(std::string pozice, std::string hranicni, std::string pred, std::string po,
              std::string ulice);
  void CountLinks(int i, int change);

  std::vector<TPozice> nodes_;
  std::vector<Readings> readings_;
  TextIndex index_;                      // Pozice -> node; Pozice is unique
  int unlinkedBoundary_ = 0;             // Hranicni "1" and Pred "99999"
  std::map<int, int> unlinkedPerAisle_;  // plain Ulice number -> nodes with Pred "99999"
  int unplainUlice_ = 0;                 // nodes whose Ulice is no plain decimal number
  std::vector<int> trasa_;
};

}  // namespace trasor
