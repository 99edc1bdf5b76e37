#pragma once

#include "app/JsonValue.h"
#include "app/PlanRun.h"
#include "planner/TPlanner.h"

namespace trasor {

// The JSON document of a run: every result at once, record fields as the texts the lists hold.
// Keys: workbook, import {ok, message, rows, lines}, parameters {v, U, W, q}, route,
// route_length_m, effort_min, orders, batch_lines, not_on_route, shortest, route_locked,
// route_ready, messages, error, elapsed_s.
JsonValue RunDocument(const PlanRun& run, const TPlanner& planner);

}  // namespace trasor
