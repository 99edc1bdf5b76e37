#include <string>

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

// One record per order number, in the order in which the batch lines first name them; a second
// line of the same order sets "0" again. The order list's index keeps each call O(1).
void TPlanner::FillOrders() {
  for (const TData& line : batchLines_->Lines())
    orders_->SetUspora(line.Objednavka, "0");
}

}  // namespace trasor
