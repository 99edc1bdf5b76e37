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

// Prices one tour proof first: where the engine proves a round trip the shortest from the
// layout's own starts, without the kicks of the search before the proof, that walk is the tour's
// route, and its length is the least there is whatever route shows it, so it is the length the
// tour's batch gets from PriceTour as well (another walk of that length may show there). A tour
// the proof leaves open, or whose length sits on a rounding edge, is priced by PriceTour.
PricedTour PriceTourProofFirst(const DayOrders& day, const std::vector<int>& orders,
                               const EffortParams& params, int shortestEffort,
                               const ProgressHook& progress = {});

// PriceTourProofFirst's price where the proof gives it; nullopt where the tour would be priced by
// PriceTour, which costs a full search after the proof's whole work.
std::optional<PricedTour> PriceTourByProof(const DayOrders& day, const std::vector<int>& orders,
                                           const EffortParams& params, int shortestEffort,
                                           const ProgressHook& progress = {});

// Prices every tour (by PriceTourProofFirst where `proofFirst`), on up to `jobs` threads (0: one
// per core). The result is the same whatever the number of threads: each tour is priced on its own,
// by work counted, not timed. `done` is called after each tour from the thread that priced it.
std::vector<PricedTour> PriceTours(const DayOrders& day, const std::vector<std::vector<int>>& tours,
                                   const EffortParams& params, int shortestEffort, int jobs,
                                   const ProgressHook& progress = {}, bool proofFirst = false);

}  // namespace trasor
