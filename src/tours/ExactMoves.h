#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tours/TourPricing.h"
#include "tours/TourSearch.h"

namespace trasor {

// The exact price of a tour (its orders ascending), as the result will give it, where the proof
// gives it; nullopt where only a full search would, which is too dear for a trial.
using ProvenPricer = std::function<std::optional<PricedTour>(const std::vector<int>&)>;

// The route estimate never undercuts a tour's round trip, so a split whose caps the search
// checked on it leaves room under the caps once its tours are priced exactly. This moves single
// orders between tours where the exact prices show room and a lower total: the moves are ranked by
// what the estimate says they change, the most promising first, and each is taken only when the
// exact prices of both tours it changes are proven, fit every cap and lower their sum. Taking an
// order out can make a tour longer, so both are priced on their own positions. `prices` are the
// split's own, tour by tour. At most `budget` tours are priced; counted, never timed. Tours of
// one order that breaks a cap alone stay as they are. Where no move is left, two orders of tours
// most alike trade places on the same rule, at most `swapBudget` tours priced for them; a swap
// reaches a lower total where neither order fits the other tour on its own.
TourSplit MoveOrdersOnExactPrices(TourSplit split, std::vector<PricedTour> prices,
                                  const TourSearchInput& input, const ProvenPricer& proven,
                                  long long budget, long long swapBudget = 0);

}  // namespace trasor
