#pragma once

#include <string>

#include "app/GridView.h"
#include "data/uData.h"
#include "route/ShortestRoute.h"

namespace trasor {

// The stops of one shortest route, numbered from 1, with the walk from the stop before.
GridView ShortestRouteView(const ShortestPath& path);

// One status line with both routes: length, the gap to the planner's route (when one was
// computed), the effort, and the batch positions that no walk reaches.
std::string ShortestRouteSummary(const ShortestRoutes& routes, bool plannedRouteKnown);

// The batch lines in the order in which the path first passes their positions; lines whose
// position the path does not pass follow in their own order.
TSeznamd LinesInPathOrder(const TSeznamd& lines, const ShortestPath& path);

}  // namespace trasor
