#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/ProgressHook.h"
#include "planner/EffortParams.h"
#include "tours/DayOrders.h"
#include "tours/TourEffort.h"

namespace trasor {

// One tour priced as the batch it is: its lines planned on a planner of their own, walked as the
// shortest round trip from the start and back.
struct PricedTour {
  std::vector<int> orders;  // ascending: the order the workbook first names them
  int lines = 0;
  long double pieces = 0;
  int positions = 0;  // distinct
  int lengthM = 0;    // the round trip, whole metres
  std::optional<float> lowerBoundM;
  std::optional<float> gapPct;
  bool exact = false;
  bool stoppedEarly = false;
  long double effortMin = 0;           // unrounded
  std::optional<std::string> overCap;  // set by the split: the cap this tour breaks
  std::vector<std::string> route;      // positions served, in walking order, start excluded
  std::vector<std::string> notOnRoute;
};

// The tour's lines as a batch, in day order.
TSeznamd TourBatch(const DayOrders& day, const std::vector<int>& orders);

// Prices one tour. `orders` need not be sorted. Throws what planning the batch throws.
PricedTour PriceTour(const DayOrders& day, const std::vector<int>& orders,
                     const EffortParams& params, int shortestEffort,
                     const ProgressHook& progress = {});

// The tour's length and effort alone, as PriceTour gives them: where the engine proves the
// round trip the shortest, its length is the least there is whatever route shows it, so the
// search is left to the proof; its route stays empty. A tour the proof leaves open is priced by
// PriceTour.
PricedTour PriceTourLength(const DayOrders& day, const std::vector<int>& orders,
                           const EffortParams& params, int shortestEffort,
                           const ProgressHook& progress = {});

// Prices every tour (by PriceTourLength where `lengthOnly`), on up to `jobs` threads (0: one per
// core). The result is the same whatever the number of threads: each tour is priced on its own, by
// work counted, not timed. `done` is called after each tour from the thread that priced it.
std::vector<PricedTour> PriceTours(const DayOrders& day, const std::vector<std::vector<int>>& tours,
                                   const EffortParams& params, int shortestEffort, int jobs,
                                   const ProgressHook& progress = {}, bool lengthOnly = false);

}  // namespace trasor
