#include "warehouse/WarehouseExtent.h"

#include <algorithm>

#include "data/NumberText.h"

namespace trasor {

// Map keys are RR-SS-d: the rack row in the first two characters, the section in the next two
// after the hyphen.
WarehouseExtent::WarehouseExtent(const TSeznamm& map) {
  for (const TMapa& place : map.Rows()) {
    const int row = ParseInt(place.Pozice.substr(0, 2));
    const int section = ParseInt(place.Pozice.substr(3, 2));
    int& last = lastSection_[row];
    last = std::max(last, section);
  }
}

int WarehouseExtent::LastSection(int row) const {
  const auto found = lastSection_.find(row);
  return found == lastSection_.end() ? 0 : found->second;
}

}  // namespace trasor
