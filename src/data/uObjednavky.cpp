/*
 * Keeps order records in a vector and their positions in a text index, which must change together:
 * appending adds to both, clearing empties both, and sorting rebuilds the index. Positions
 * obtained before a sort may name other records afterwards.
 */
#include "data/uObjednavky.h"

#include <utility>

#include "data/ListIndex.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "data/ReverseTieSort.h"

namespace trasor {

void TSeznamo::SetUspora(const std::string& objednavka, std::string uspora) {
  const int next = static_cast<int>(records_.size());
  const int found = index_.FindOrAdd(objednavka, next);
  // Stored positions are all below the record count, so getting `next` back means the order is
  // new: with 3 records, a known order yields 0 to 2, a new one 3.
  if (found != next) {
    records_[static_cast<std::size_t>(found)].Uspora = std::move(uspora);
    return;
  }
  records_.push_back(TObjednavka{objednavka, std::move(uspora)});
}

void TSeznamo::Clear() {
  records_.clear();
  index_.Clear();
}

void TSeznamo::RebuildIndex() {
  index_.Clear();
  for (std::size_t i = 0; i < records_.size(); ++i)
    index_.Add(records_[i].Objednavka, static_cast<int>(i));
}

int TSeznamo::IndexOfObjednavka(const std::string& objednavka) const {
  const int found = index_.Find(objednavka);
  return found == TextIndex::kAbsent ? kNone : found;
}

int TSeznamo::Count() const {
  return static_cast<int>(records_.size());
}

const TObjednavka& TSeznamo::At(int i) const {
  return CheckedAt(records_, i, "orders");
}

const std::string& TSeznamo::GetObjednavka(int i) const {
  return At(i).Objednavka;
}
const std::string& TSeznamo::GetUspora(int i) const {
  return At(i).Uspora;
}

void TSeznamo::SortByUspora() {
  if (records_.size() < 2)
    return;  // nothing to order, and no key is read
  // Numeric keys matter: savings "5", "12", "7" sort to 12, 7, 5, whereas comparing the texts
  // would put "7" first.
  std::vector<long double> keys;
  keys.reserve(records_.size());
  for (const TObjednavka& record : records_)
    keys.push_back(ParseReal(record.Uspora));
  SortReversingTies(records_, std::move(keys), [](long double x, long double y) { return x > y; });
  RebuildIndex();
}

}  // namespace trasor
