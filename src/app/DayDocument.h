#pragma once

#include "app/DayRun.h"
#include "app/JsonValue.h"

namespace trasor {

// What every day document names first under "schema", described by
// share/schema/trasor-day-1.schema.json.
inline constexpr const char* kDayDocumentSchema = "trasor-day/1";

// The JSON document of a day run. Keys: schema, workbook, parameters {v, U, W, q}, caps
// {minutes, positions, pallets} (null where not given), import {ok, message, rows, lines,
// notes}, tours [{tour, orders, lines, pieces, positions, length_m, lower_bound_m, gap_pct,
// effort_min, over_cap, route, not_on_route}], total_effort_min, fcfs {tours,
// total_effort_min}, one_per_order {tours, total_effort_min}, stopped_early, messages, error,
// elapsed_s.
JsonValue DayDocument(const DayRun& run);

}  // namespace trasor
