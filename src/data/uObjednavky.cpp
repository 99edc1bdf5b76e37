#include "data/uObjednavky.h"

#include <algorithm>
#include <utility>

#include "data/ListIndex.h"
#include "data/NumberText.h"
#include "data/ReverseTieSort.h"

namespace trasor {

void TSeznamo::SetUspora(const std::string& objednavka, std::string uspora) {
  const auto found = std::find_if(
      records_.begin(), records_.end(),
      [&objednavka](const TObjednavka& record) { return record.Objednavka == objednavka; });
  if (found != records_.end()) {
    found->Uspora = std::move(uspora);
    return;
  }
  records_.push_back(TObjednavka{objednavka, std::move(uspora)});
}

void TSeznamo::Clear() {
  records_.clear();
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
  std::vector<long double> keys;
  keys.reserve(records_.size());
  for (const TObjednavka& record : records_)
    keys.push_back(ParseReal(record.Uspora));
  SortReversingTies(records_, std::move(keys), [](long double x, long double y) { return x > y; });
}

}  // namespace trasor
