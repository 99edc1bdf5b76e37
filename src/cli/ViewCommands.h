#pragma once

#include <optional>

#include "app/GridView.h"
#include "app/PlanRun.h"
#include "cli/CliOptions.h"
#include "planner/TPlanner.h"

namespace trasor::cli {

// Runs the window command behind the chosen view after the chain and returns what the grid
// would show; a message the command shows is appended to run.messages. nullopt when there is
// nothing to show: an error ended the route command (and has been reported), or the shortest
// routes a view needs were not computed. Errors of the command (a malformed address met while
// building nodes) propagate.
std::optional<GridView> BuildView(const CliOptions& options, TPlanner& planner, PlanRun& run);

}  // namespace trasor::cli
