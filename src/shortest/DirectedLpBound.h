#pragma once

#include <limits>
#include <vector>

#include "data/ProgressHook.h"
#include "shortest/TourCosts.h"

namespace trasor {

struct DirectedLpResult {
  // No round trip under the costs is shorter than this (the bound at the root of the search);
  // minus infinity when no LP was solved.
  double lowerBound = -std::numeric_limits<double>::infinity();
  // A route through every stop (from 0) that an LP of the search took whole, shorter than the
  // route to beat, else empty; its length under the costs.
  std::vector<int> tour;
  double tourMetres = 0;
  // The search was completed: no route is shorter than `tour`, or when that is empty than the
  // route to beat, in whole centimetres where the costs are (CentimetreFloor).
  bool proven = false;
  long long iterations = 0;  // simplex iterations done, each run of the simplex charged extra
  bool converged = false;    // the root LP violates no cut found and wants no arc left out
};

// The simplex iterations the LP may do at effort 1 for so many stops: enough to take the cut loop
// to its end and branch on most batches the proof reaches. An iteration costs about in proportion
// to the stops, as the LP's rows and columns grow with them, so from 90 stops on the allowance
// shrinks as they grow and the LP's time stays about the same: at most about half a second a
// route, which on batches of 80-150 positions proves one route in eight more than half of it.
long long DirectedLpIterations(int stops);

// The subtour LP over the directed costs: x_ij in [0, 1] on every arc, one arc out of and one
// into every stop, and for every set S of stops without 0 at least one arc into S, the cuts found
// by minimum cuts on the LP's support and added until none is violated, each LP solved again
// from the last basis by the dual simplex. It begins with the cheapest arcs of every stop and
// takes in the others as their reduced costs ask, so that a batch of 200 stops does not carry
// 40,000 columns through every solve. On warehouse batches the subtour LP alone is hardly above
// the 1-tree, which sees only the cheaper direction of each pair; what lifts it are the combs,
// cut once no subtour cut is violated: teeth of pairs used whole, and teeth of the sets that a
// minimum cut finds through each stop of the handle (CombTeeth). An open path is a round trip under
// costs whose walks back to 0 are free (OpenPathCosts).
//
// The bound is not the solver's objective but the value of its duals, worked out again in long
// double over every arc and given up by a millionth, so that the solver's tolerances never lift
// it above the optimum. The work is counted in simplex iterations (and a charge for each run of
// the simplex, which copies the whole LP), at most `iterationLimit`, never timed, so the same
// costs give the same bound on every machine.
//
// Given the length of a route to beat, the LP goes on to branch on the pairs of stops it joins by
// halves (on arcs where only the directions are split), depth first within the same iterations,
// until no branch can hold a shorter route; not where the root's gap is beyond what branching
// closes.
//
// Given the penalties of a 1-tree bound (one per stop), the first LP also holds the subtour cuts
// that price the minimum spanning tree under them, so that a root cut short still climbs from
// about the trees' bound: any penalties keep the bound sound.
DirectedLpResult DirectedLpBound(const TourCosts& costs, long long iterationLimit,
                                 const ProgressHook* progress = nullptr,
                                 double incumbentMetres = std::numeric_limits<double>::infinity(),
                                 const std::vector<double>* treePenalties = nullptr);

}  // namespace trasor
