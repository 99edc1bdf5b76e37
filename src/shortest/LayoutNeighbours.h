#pragma once

#include "shortest/NeighbourLists.h"
#include "shortest/WalkCosts.h"

namespace trasor {

// The same lists as NearestNeighbours, found through the layout instead of every pair. A stop's
// walk to another is either the direct aisle leg - at least 0,93 m per place step between them
// along the aisle, so the stops of the aisle sorted by place index are looked at outwards from the
// stop - or the walk to one of the other's access places plus the aisle leg from there, so each
// access place keeps its stops sorted by that leg and is looked at from the cheapest. Both looks
// stop at the metres of the count-th nearest stop found by a first probe; the hubs among the stops
// are looked at all. Costs a few dozen walks per stop instead of one per stop pair.
//
// With `acrossAisles` the lists also hold, both ways, that many nearest stops of every other aisle
// and of the stops outside the aisles: the edges that join the aisles, which the nearest stops of
// a dense aisle crowd out of the lists, but which a search needs to change the order of aisles.
// They are found from the heads of the access places' lists, cheapest first.
NeighbourLists NearestNeighboursOnLayout(const WalkCosts& costs, int count, int acrossAisles = 0);

}  // namespace trasor
