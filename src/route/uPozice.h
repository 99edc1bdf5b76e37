#pragma once

#include <string>
#include <vector>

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

 private:
  std::vector<TPozice> nodes_;
  std::vector<int> trasa_;
};

}  // namespace trasor
