#pragma once

#include "app/GridView.h"
#include "app/PlanRun.h"
#include "planner/TPlanner.h"

namespace trasor::cli {

// The default view: one row per result, a Czech caption in the window's words ("Délka trasy",
// "Náročnost dávky", "Čas výpočtu") and its value. Length, effort and time read as the window's
// fields show them ("412 m", "57 min", "0,004 sekund"); what the run did not reach reads "-".
GridView SummaryView(const PlanRun& run, const TPlanner& planner);

}  // namespace trasor::cli
