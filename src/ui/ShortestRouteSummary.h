#pragma once

#include <string>

#include "app/ShortestRouteView.h"
#include "shortest/ShortestRoute.h"

namespace trasor {

// One status line with both routes: length, the gap to the planner's route (when one was
// computed), the effort, and the batch positions that no walk reaches.
std::string ShortestRouteSummary(const ShortestRoutes& routes, bool plannedRouteKnown);

}  // namespace trasor
