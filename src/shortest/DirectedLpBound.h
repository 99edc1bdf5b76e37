#pragma once

#include <limits>
#include <vector>

#include "data/ProgressHook.h"
#include "shortest/TourCosts.h"

namespace trasor {

struct DirectedLpResult {
  // No round trip under the costs is shorter than this; minus infinity when no LP was solved.
  double lowerBound = -std::numeric_limits<double>::infinity();
  // The LP's solution when it is itself a route through every stop (from 0), else empty: then
  // it is the shortest route, of length `tourMetres` under the costs.
  std::vector<int> tour;
  double tourMetres = 0;
  long long iterations = 0;  // simplex iterations done
  bool converged = false;    // the last LP violates no subtour cut
};

// The subtour LP over the directed costs: x_ij in [0, 1] on every arc, one arc out of and one
// into every stop, and for every set S of stops without 0 at least one arc into S, the cuts found
// by minimum cuts on the LP's support and added until none is violated, each LP solved again
// from the last basis by the dual simplex. The directed costs are what makes it tighter than the
// 1-tree, which sees only the cheaper direction of each pair. An open path is a round trip under
// costs whose walks back to 0 are free (OpenPathCosts).
//
// The bound is not the solver's objective but the value of its duals, worked out again in long
// double over every arc and given up by a millionth, so that the solver's tolerances never lift
// it above the optimum. The work is counted in simplex iterations, at most `iterationLimit`,
// never timed, so the same costs give the same bound on every machine.
DirectedLpResult DirectedLpBound(const TourCosts& costs, long long iterationLimit,
                                 const ProgressHook* progress = nullptr);

}  // namespace trasor
