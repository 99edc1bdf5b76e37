#pragma once

#include <cstdint>
#include <vector>

#include "data/ProgressHook.h"
#include "tours/DayOrders.h"
#include "tours/RoundTripEstimate.h"
#include "tours/TourCaps.h"
#include "tours/TourEffort.h"

namespace trasor {

// A split of orders into tours: each tour its order indices, ascending.
using TourSplit = std::vector<std::vector<int>>;

// What the search works with. Orders marked `alone` break a cap on their own and stay out of it.
struct TourSearchInput {
  const DayOrders* day = nullptr;
  const RoundTripEstimate* estimate = nullptr;
  TourEffort effort;
  TourCaps caps;
  std::vector<char> alone;  // per order
  long long work = 0;       // route estimates the search may price
  std::uint64_t seed = 0;   // of the random choices: a function of the day
  const ProgressHook* progress = nullptr;
  double progressFrom = 0;
  double progressSpan = 1;
};

// First come, first served: the orders in day order, each added to the current tour while the
// caps hold on the route estimate, else a new tour. An order alone makes a tour of its own.
TourSplit FirstComeFirstServed(const TourSearchInput& input);

// The split with the least total estimated effort the work finds: the best of the first-come
// seed and a seed that grows each tour by the order bringing the fewest new positions and
// aisles, improved by moving and swapping orders between tours and by ruining and recreating
// parts of the split (the orders of a few neighbouring tours taken out and put back), each round
// searched again where it changed tours; early rounds may keep a slightly worse split, the best
// one seen is the result. Every tour fits the caps on its estimate. A stop through the progress
// hook ends the search with the best split so far. The orders alone are not in the result.
struct SearchedSplit {
  TourSplit best;
  // On a day of few enough orders, the cheapest choice of whole tours among all the search priced,
  // where its estimate beats the best split's; else empty. The estimate can rank the two other
  // than their exact prices do, so both are offered.
  TourSplit picked;
};
SearchedSplit SearchTourSplit(const TourSearchInput& input);

}  // namespace trasor
