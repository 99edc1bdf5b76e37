#pragma once

#include <string>
#include <vector>

namespace trasor {

// One order of the batch with the minutes that leaving it out would save.
struct TObjednavka {
  std::string Objednavka;
  std::string Uspora;  // whole minutes as decimal text; "0" until worked out
};

// The orders of the batch, one record per distinct order number.
class TSeznamo {
 public:
  // The first record with this order number gets the saving; without one, a record is appended.
  void SetUspora(const std::string& objednavka, std::string uspora);
  void Clear();
  int Count() const;

  // Index arguments outside 0..Count()-1 throw InternalError.
  const std::string& GetObjednavka(int i) const;
  const std::string& GetUspora(int i) const;

  // Descending by the number in Uspora; records with equal Uspora end in reverse of their order.
  void SortByUspora();

  const std::vector<TObjednavka>& Records() const { return records_; }

 private:
  const TObjednavka& At(int i) const;

  std::vector<TObjednavka> records_;
};

}  // namespace trasor
