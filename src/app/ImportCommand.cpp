/*
 * Turns a workbook, read from a path, from bytes or already given as cells, into a loaded batch
 * and the message a front end presents. The three RunImport functions differ in how they get a
 * ReadResult; Load then pads the grid, hands it to the planner, and either checks it at once or
 * keeps the facts. In the second case the caller holds on to the outcome and gets its notes from
 * CheckAfterRoute or CheckBesideRoute.
 */
#include "app/ImportCommand.h"

#include <algorithm>
#include <utility>

#include "planner/CheckBatch.h"
#include "planner/Messages.h"
#include "workbook/ReadWorkbook.h"
#include "workbook/WorkbookError.h"

namespace trasor {

// Rows may arrive with different lengths and are widened to the longest: rows of 2, 5 and 3 cells
// give five rows of 5, the last two empty. An empty block gives two rows without cells.
CellTable GridOfBlock(CellTable block) {
  std::size_t width = 0;
  for (const auto& row : block)
    width = std::max(width, row.size());
  block.EditEveryRow([width](CellRow& row) { row.resize(width); });
  // One growth to the exact size, should the reader have left no room.
  block.reserve(block.size() + 2);
  block.emplace_back(width);
  block.emplace_back(width);
  return block;
}

namespace {

// Returned before Load is reached, so the planner is not touched and grid, notes and facts stay
// empty.
ImportOutcome Refused(const WorkbookError& error) {
  ImportOutcome outcome;
  outcome.kind = ImportOutcome::Kind::Failed;
  outcome.message = messages::kImportFailed;
  outcome.reason = error.what();
  return outcome;
}

ImportOutcome Load(TPlanner& planner, ReadResult read, BatchCheckTime check) {
  ImportOutcome outcome;
  outcome.grid = GridOfBlock(std::move(read.cells));
  // A grid that the import's caller checks after the route is not shown again: its descriptions
  // may move into the batch.
  const bool loaded = check == BatchCheckTime::AfterRoute
                          ? planner.LoadBatchTakingDescriptions(outcome.grid)
                          : planner.LoadBatch(outcome.grid);
  if (loaded) {
    outcome.kind = ImportOutcome::Kind::Imported;
    outcome.message = messages::kImportOk;
  } else {
    outcome.kind = ImportOutcome::Kind::Warning;
    outcome.message = messages::kImportWarning;
  }
  // Only one of the two is filled: the notes now, or the facts that the later check needs together
  // with the grid.
  if (check == BatchCheckTime::WithImport)
    outcome.notes = CheckBatch(outcome.grid, read.facts);
  else
    outcome.facts = std::move(read.facts);
  return outcome;
}

}  // namespace

ImportOutcome RunImport(TPlanner& planner, const std::string& path, const ReadOptions& options,
                        BatchCheckTime check) {
  ReadResult read;
  // Only the reading is guarded; an exception thrown by Load goes on to the caller.
  try {
    read = ReadWorkbookWithFacts(path, options);
  } catch (const WorkbookError& error) {
    return Refused(error);
  }
  return Load(planner, std::move(read), check);
}

ImportOutcome RunImportBytes(TPlanner& planner, std::string_view bytes, const ReadOptions& options,
                             BatchCheckTime check) {
  ReadResult read;
  try {
    read = ReadWorkbookBytesWithFacts(bytes, options);
  } catch (const WorkbookError& error) {
    return Refused(error);
  }
  return Load(planner, std::move(read), check);
}

std::vector<RowNote> CheckAfterRoute(const ImportOutcome& outcome,
                                     const std::optional<RouteResult>& route) {
  if (outcome.kind == ImportOutcome::Kind::Failed)
    return {};
  if (route)
    return CheckBatchAfterRoute(outcome.grid, outcome.facts, route->notOnRoute);
  return CheckBatch(outcome.grid, outcome.facts);
}

std::vector<RowNote> CheckBesideRoute(
    const ImportOutcome& outcome, const std::function<const std::optional<RouteResult>&()>& route) {
  if (outcome.kind == ImportOutcome::Kind::Failed)
    return {};
  return CheckBatchBesideRoute(outcome.grid, outcome.facts,
                               [&route]() -> const std::vector<std::string>* {
                                 // The pointer leads into the result that route() returns by
                                 // reference, so that result must stay in place during the check.
                                 // Null stands for a route that ended without one.
                                 const std::optional<RouteResult>& result = route();
                                 return result ? &result->notOnRoute : nullptr;
                               });
}

ImportOutcome RunImportTable(TPlanner& planner, const CellTable& block, BatchCheckTime check) {
  ReadResult read;
  // The facts keep their defaults here, since no workbook was read.
  read.cells = block;
  return Load(planner, std::move(read), check);
}

}  // namespace trasor
