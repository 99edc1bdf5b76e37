#pragma once

#include <cstdint>
#include <vector>

#include "data/ProgressHook.h"
#include "shortest/NeighbourLists.h"
#include "shortest/StopCosts.h"

namespace trasor {

struct TourSearchOptions {
  long long kicks = 100;   // kicks of the best tour so far, each followed by a local search
  std::uint64_t seed = 1;  // the same costs, starts and seed always give the same tour
  int longestKick = 50;    // stops per stretch that a kick moves; kicks stay local
  // At most this many of the kicks go to the starts' race, the rest to its winner; negative: no
  // limit beyond the race's share of the kicks.
  long long mostRaceKicks = -1;
  // Told now and then how far the kicks got; a stop ends the search with the best tour so far.
  // Null: none.
  const ProgressHook* progress = nullptr;
  double progressFrom = 0;  // share of the whole work done when this search begins
  double progressSpan = 1;  // share of the whole work that this search stands for
};

struct FoundTour {
  std::vector<int> tour;      // stops from 0
  double metres = 0;          // TourLength of the tour
  bool stoppedEarly = false;  // the progress hook asked for a stop before every kick ran
};

// The shortest tour found from stop 0 through every stop under asymmetric costs, by iterated
// local search on an array tour (TourArray). Each start tour is brought to a local optimum of
// three moves that respect direction, each priced in O(1) from the cached edge costs and tried
// only towards the stops of the neighbour lists: Or-opt (a stretch of 1 to 3 stops moved
// elsewhere, forward or reversed), the reversal of a stretch (2-opt, its edges priced walked the
// other way), and the exchange of two adjacent stretches (the orientation-keeping 3-opt move).
// Only stops at changed edges are looked at again. A kick exchanges two random nearby stretches
// (on short tours every eighth kick begins from a random order instead); the tour is searched
// again from the stops at the kick, and the change is kept when the tour is not longer, else
// undone. The starts race for part of the `kicks` (at most `mostRaceKicks`) in rounds of
// successive halving, the best of them gets the rest. The work is counted in kicks, never in time,
// and the seeded generator makes the answer a function of the costs, the lists, the starts and the
// options. The result is never longer than the best start. Throws InternalError when no start is
// given or a start is no tour.
FoundTour SearchShortestTour(const StopCosts& costs, const NeighbourLists& neighbours,
                             const std::vector<std::vector<int>>& starts,
                             const TourSearchOptions& options);

// The same with neighbour lists found by looking at every pair (NearestNeighbours): for a few
// hundred stops at most.
FoundTour SearchShortestTour(const StopCosts& costs, const std::vector<std::vector<int>>& starts,
                             const TourSearchOptions& options);

// Neighbours per stop that the search tries: every other stop on short tours, where trying them
// all is cheap and costs without the triangle inequality need it; else kSearchNeighbours.
inline constexpr int kSearchNeighbours = 14;
int SearchNeighbourCount(int stops);

}  // namespace trasor
