#pragma once

#include <cstdint>
#include <vector>

#include "data/ProgressHook.h"
#include "shortest/TourCosts.h"

namespace trasor {

struct TourSearchOptions {
  int restarts = 100;      // kicks of the best tour so far, each followed by a local search
  std::uint64_t seed = 1;  // the same costs, starts and seed always give the same tour
  int neighbours = 16;     // candidate successors and predecessors tried per stop
  int longestKick = 50;    // stops per stretch that a kick moves; kicks stay local
  // Told of every restart; a stop ends the restarts with the best tour so far. Null: none.
  const ProgressHook* progress = nullptr;
  double progressFrom = 0;  // share of the whole work done when this search begins
  double progressSpan = 1;  // share of the whole work that this search stands for
};

struct FoundTour {
  std::vector<int> tour;      // stops from 0
  double metres = 0;          // TourLength of the tour
  bool stoppedEarly = false;  // the progress hook asked for a stop before every restart ran
};

// The shortest tour found from stop 0 through every stop under asymmetric costs, by iterated
// local search. Each start tour is brought to a local optimum of three moves that respect
// direction: Or-opt (a stretch of 1 to 3 stops moved elsewhere, forward or reversed), reversal of
// a stretch priced with its edges walked the other way, and the exchange of two adjacent
// stretches. Then, `restarts` times, the best tour is kicked by exchanging two random nearby
// stretches (on short tours every eighth restart begins from a random order instead) and
// searched again; a result that is not longer becomes the best. The seeded generator makes the
// answer a function of the costs, the starts and the options. The result is never longer than
// the best start. Throws InternalError when no start is given or a start is no tour.
FoundTour SearchShortestTour(const TourCosts& costs, const std::vector<std::vector<int>>& starts,
                             const TourSearchOptions& options);

}  // namespace trasor
