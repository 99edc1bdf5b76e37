#pragma once

#include <string>

#include "app/ShortestRouteView.h"
#include "shortest/ShortestRoute.h"

namespace trasor {

// The status note on both routes, one line each: length, the gap to the planner's route (when one
// was computed), the effort, and then the batch positions that no walk reaches. A route that is
// not proven shortest carries its proven gap ("≤ 1,3 % nad optimem"), and one found by a search
// that was stopped says so.
std::string ShortestRouteSummary(const ShortestRoutes& routes, bool plannedRouteKnown);

}  // namespace trasor
