#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/JsonValue.h"
#include "app/PlanRun.h"
#include "planner/TPlanner.h"

namespace trasor {

// What every run document names first under "schema": the contract it keeps, described by
// share/schema/trasor-run-1.schema.json. A reader that knows "trasor-run/1" can read it; a change
// that would break such a reader gets a new number.
inline constexpr const char* kRunDocumentSchema = "trasor-run/1";

// The JSON document of a run: every result at once, record fields as the texts the lists hold.
// Keys: schema, workbook, import {ok, message, rows, lines, notes}, parameters {v, U, W, q}, route,
// route_length_m, effort_min, orders, batch_lines, not_on_route, shortest, route_locked,
// route_ready, picture (the map written for the run, or null), messages, error, elapsed_s. A note
// is {row, row_last, address, order, kind, reason}: row_last ends a run of rows (row for one).
// The batch lines' texts are referred to, not copied: write the document while the planner lives
// and before its batch changes.
JsonValue RunDocument(const PlanRun& run, const TPlanner& planner,
                      const std::optional<std::string>& picture = std::nullopt);

// The document of a run that never got going: the command line was wrong (no workbook is known
// then), or an unexpected failure cut it short. The same keys in the same order as a run's, so
// that a reader needs no second shape: `error` holds the message, `workbook` the name when there
// is one, every other key is null, or an empty array where the run document has a list.
// The batch check's notes as the run document lists them under import.notes.
JsonValue RowNotesJson(const std::vector<RowNote>& notes);

JsonValue ErrorDocument(const std::string& message,
                        const std::optional<std::string>& workbook = std::nullopt);

}  // namespace trasor
