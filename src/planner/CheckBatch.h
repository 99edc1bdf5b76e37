#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/CellTable.h"
#include "data/RowNote.h"
#include "data/WorkbookFacts.h"

namespace trasor {

// The batch check: for every row of an imported table (worksheet row = table row + 1) what the
// row rules made of it and what of it will hurt the route, so that the dispatcher learns where the
// workbook is wrong before planning. It only reports: the row rules, LoadBatch and the route
// command stay as they are, and the planner is not touched.
//
// Notes, the workbook ones first (WorkbookNotes), then by row:
// - refused: the row rules refused the row (address not 9 characters, or not ending in a, b or
//   c; "vypadá jako řádek záhlaví" when the pieces cell holds no number in the first row with
//   content);
// - stops_route: taken, but a field of its address is no number and the route command reads it;
// - off_route: taken, but the route result will name it as not on the route;
// - suspicious: taken, but the pieces are no positive whole number, the order number or the
//   product code is empty, cells after column E are filled (shifted columns), the section or
//   slot is outside the warehouse, a field is no number where the route does not read it, or the
//   same line (order, address, product code and pieces) stands on another row too;
// - skipped: cells filled but the pieces cell empty (also a formula in it without a stored
//   value), which the row rules skip as an empty row.
//
// What stops the route and what misses it is learned from the route command itself, run on
// private planners (PredictRoute): one route of the batch per import, which costs about as much as
// "Optimální cesta" does.
std::vector<RowNote> CheckBatch(const CellTable& table, const WorkbookFacts& facts);

// The same check when the route command has just routed the batch that LoadBatch took from this
// very table, on a fresh planner, and no address stopped it: what it names as not on the route is
// what the prediction would learn by routing the batch once more, and nothing stops the route.
// The notes are those of CheckBatch, at the cost of the check alone.
std::vector<RowNote> CheckBatchAfterRoute(const CellTable& table, const WorkbookFacts& facts,
                                          const std::vector<std::string>& notOnRoute);

// The same while that route is being computed: the check first works out what needs no route,
// then calls `notOnRoute`, which waits for the route and gives what it names as not on the route,
// or null when it ended without a result (the check then learns the route as CheckBatch does).
std::vector<RowNote> CheckBatchBesideRoute(
    const CellTable& table, const WorkbookFacts& facts,
    const std::function<const std::vector<std::string>*()>& notOnRoute);

}  // namespace trasor
