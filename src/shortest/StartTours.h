#pragma once

#include <vector>

#include "shortest/TourCosts.h"

namespace trasor {

// Tours to start the local search from.

// Completes a partial tour (stop 0 first, no stop twice) by inserting every missing stop, lowest
// stop number first, where it lengthens the tour least.
std::vector<int> CompleteByCheapestInsertion(const TourCosts& costs, std::vector<int> partial);

// From stop 0 always on to the nearest stop not yet visited (lowest stop number on ties).
std::vector<int> NearestNeighbourTour(const TourCosts& costs);

}  // namespace trasor
