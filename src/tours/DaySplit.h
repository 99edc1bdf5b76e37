#pragma once

#include <vector>

#include "data/ProgressHook.h"
#include "planner/EffortParams.h"
#include "shortest/ShortestEffort.h"
#include "tours/DayOrders.h"
#include "tours/TourCaps.h"
#include "tours/TourPricing.h"

namespace trasor {

// How much work the split's search may do, as a multiple of the default (--tours-effort N),
// counted in route estimates, never timed: one day gives the same tours on every machine and
// with any number of threads. 0 keeps the better seed as it is. Above the default, the default's
// own search runs first as well and its split stays a candidate: more work never ends worse.
inline constexpr int kDefaultToursEffort = 1;

struct DaySplitSettings {
  TourCaps caps;
  int effort = kDefaultToursEffort;
  int shortestEffort = kDefaultShortestEffort;  // of each tour's exact pricing
  int jobs = 0;                                 // pricing threads; 0: one per core
  const ProgressHook* progress = nullptr;
};

// A baseline split, priced the same way as the result.
struct BaselineTotal {
  int tours = 0;
  long double totalEffortMin = 0;
};

struct DayPlan {
  std::vector<PricedTour> tours;  // in the order of their first order
  long double totalEffortMin = 0;
  BaselineTotal firstComeFirstServed;
  BaselineTotal onePerOrder;
  bool stoppedEarly = false;  // the search was stopped: the best split found until then
};

// The message when no cap is given: a day is never silently one giant tour.
inline constexpr const char* kNoTourCap =
    "Rozdělení na trasy potřebuje aspoň jeden limit (minuty, pozice nebo palety).";

// Splits the day's orders into tours that each fit every cap, with the least total effort the
// work finds; an order that breaks a cap alone is a tour of its own, marked with that cap. Every
// tour is priced as its shortest round trip, planned as a batch of its own lines. The total is
// never above first come, first served. Throws TrasorError without a cap, for a cap not above 0
// and for bad effort parameters; what planning a tour throws passes through.
DayPlan SplitDay(const DayOrders& day, const EffortParams& params,
                 const DaySplitSettings& settings);

}  // namespace trasor
