#pragma once

#include <vector>

#include "shortest/NeighbourLists.h"
#include "shortest/WalkCosts.h"

namespace trasor {

// A start tour built aisle by aisle, as the layout allows, good already on dense batches.
//
// The aisles are taken in the order of their distance from the start (across the aisles). Each is
// walked by one of a few patterns, from the side where the walk comes in: a sweep to the other
// side, every stop taken in the order along the aisle; one rack row out and the other back; or
// lane by lane - a lane being the places of one rack row at one slot - each lane walked end to end
// and the next one back, so that a full aisle costs little more than 0,93 m a place. A dynamic
// programme over the aisles picks for each the pattern and the side that make the shortest walk,
// the seams between aisles priced by the real walks, the way back to the start included for a
// round trip. Stops outside the aisles are inserted where they cost least.
//
// This is the layout method's strong start, not an exact method: inside an aisle the order of a
// route is a route problem of its own (rack rows 3,2 m apart, slots 1,75 m a step), which no
// pattern solves exactly; the local search takes it from here.
std::vector<int> AisleByAisleTour(const WalkCosts& costs, const NeighbourLists& lists,
                                  bool roundTrip);

}  // namespace trasor
