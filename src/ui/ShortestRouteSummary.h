#pragma once

#include <string>

#include "app/ShortestRouteView.h"
#include "shortest/ShortestRoute.h"

namespace trasor {

// The status note on both routes, one line each: length, the gap to the planner's route (when one
// was computed), the effort, and then the batch positions that no walk reaches. Each route says
// what is known of its length as every front end does (QualityText): proven the shortest, or the
// best found with its proven gap, or found by a search that was stopped.
std::string ShortestRouteSummary(const ShortestRoutes& routes, bool plannedRouteKnown);

}  // namespace trasor
