#pragma once

#include "app/GridView.h"
#include "data/uData.h"
#include "shortest/ShortestRoute.h"

namespace trasor {

// The stops of one shortest route, numbered from 1: the place, its aisle, whether a batch position
// is served there, and the walk from the stop before (metres, to the centimetre).
GridView ShortestRouteView(const ShortestPath& path);

// The batch lines in the order in which the path serves their positions. A position that the walk
// passes before it serves it counts where it is served; lines at one position keep their order,
// and lines whose position the path does not serve follow in their own order.
TSeznamd LinesInPathOrder(const TSeznamd& lines, const ShortestPath& path);

}  // namespace trasor
