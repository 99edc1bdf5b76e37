#pragma once

#include <vector>

#include "shortest/TourCosts.h"

namespace trasor {

// Positions (stops besides the start) up to which the dynamic programme runs: 2^n * n states.
inline constexpr int kHeldKarpLimit = 16;

struct ExactTours {
  std::vector<int> open;  // stops from 0, ending where the open path ends
  double openMetres = 0;
  std::vector<int> roundTrip;  // stops from 0; the walk back to 0 follows the last
  double roundTripMetres = 0;
};

// The shortest open path and the shortest round trip from stop 0 through every stop, exact by
// dynamic programming over subsets (Held-Karp); both come from one table. Throws InternalError for
// more than kHeldKarpLimit positions.
ExactTours SolveHeldKarp(const TourCosts& costs);

}  // namespace trasor
