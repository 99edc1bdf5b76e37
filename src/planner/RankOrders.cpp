#include <string>
#include <unordered_set>

#include "planner/TPlanner.h"

namespace trasor {

// The savings are worked out once per routed batch; later runs show the list as it stands, also
// when the parameters have changed since.
bool TPlanner::RankOrders(const EffortParams& params) {
  if (routeLocked_ != 1)
    return false;
  if (orders_->Count() != 0)
    return true;
  FillOrders();
  ComputeSavings(params);
  orders_->SortByUspora();
  return true;
}

// One record per order number, in the order in which the batch lines first name them. A second
// line of the same order would only set "0" again, so each number is handed over once.
void TPlanner::FillOrders() {
  std::unordered_set<std::string> handed;
  for (const TData& line : batchLines_->Lines()) {
    if (handed.insert(line.Objednavka).second)
      orders_->SetUspora(line.Objednavka, "0");
  }
}

}  // namespace trasor
