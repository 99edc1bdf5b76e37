#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/TextIndex.h"

namespace trasor {

// One order of the batch with the minutes that leaving it out would save.
struct TObjednavka {
  std::string Objednavka;
  std::string Uspora;  // whole minutes as decimal text; "0" until worked out
};

// The orders of the batch, one record per distinct order number. Beside the records it keeps an
// index from order number to record, so that a batch of thousands of orders is valued in
// O(lines): the records' order numbers are unique (only SetUspora adds one), so the first match
// is the only one.
class TSeznamo {
 public:
  // The first record with this order number gets the saving; without one, a record is appended.
  void SetUspora(const std::string& objednavka, std::string uspora);
  void Clear();
  int Count() const;
  // The record with this order number, or 99999.
  int IndexOfObjednavka(const std::string& objednavka) const;

  // Index arguments outside 0..Count()-1 throw InternalError.
  const std::string& GetObjednavka(int i) const;
  const std::string& GetUspora(int i) const;

  // Descending by the number in Uspora; records with equal Uspora end in reverse of their order.
  void SortByUspora();

  const std::vector<TObjednavka>& Records() const { return records_; }

 private:
  const TObjednavka& At(int i) const;
  void RebuildIndex();

  std::vector<TObjednavka> records_;
  TextIndex index_;  // Objednavka -> record
};

}  // namespace trasor
