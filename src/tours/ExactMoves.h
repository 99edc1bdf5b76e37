#pragma once

#include <functional>
#include <vector>

#include "tours/TourPricing.h"
#include "tours/TourSearch.h"

namespace trasor {

// The exact prices of tours (each its orders ascending), as the result will give them.
using ExactPricer = std::function<std::vector<PricedTour>(const TourSplit&)>;

// The route estimate never undercuts a tour's round trip, so a split whose caps the search
// checked on it leaves room under the caps once its tours are priced exactly. This moves single
// orders between tours where the exact prices show room and a lower total: the moves are ranked by
// what the estimate says they change, the most promising first, and each is taken only when the
// exact prices of both tours it changes fit every cap and lower their sum. Taking an order out can
// make a tour longer, so both are priced on their own positions. At most `budget` tours are
// priced that the split does not already hold; counted, never timed. Tours of one order that
// breaks a cap alone stay as they are.
TourSplit MoveOrdersOnExactPrices(TourSplit split, const TourSearchInput& input,
                                  const ExactPricer& exact, long long budget);

}  // namespace trasor
