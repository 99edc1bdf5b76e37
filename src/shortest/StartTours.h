#pragma once

#include <vector>

#include "shortest/NeighbourLists.h"
#include "shortest/StopCosts.h"

namespace trasor {

// Tours to start the local search from.

// Completes a partial tour (stop 0 first, no stop twice) by inserting every missing stop, lowest
// stop number first, where it lengthens the tour least. Tries every place: for a few hundred stops.
std::vector<int> CompleteByCheapestInsertion(const StopCosts& costs, std::vector<int> partial);

// The same, trying only the places beside the stop's neighbours that the tour already holds (every
// place when it holds none of them): a few dozen costs per stop, for batches of thousands.
std::vector<int> CompleteByNeighbourInsertion(const StopCosts& costs, const NeighbourLists& lists,
                                              std::vector<int> partial);

// From stop 0 always on to the nearest stop not yet visited (lowest stop number on ties).
std::vector<int> NearestNeighbourTour(const StopCosts& costs);

}  // namespace trasor
