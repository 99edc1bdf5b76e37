#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CellTable.h"
#include "data/RowNote.h"
#include "data/WorkbookFacts.h"
#include "planner/TPlanner.h"
#include "workbook/ReadOptions.h"

namespace trasor {

// The outcome of "Import z xls" as both front ends present it.
struct ImportOutcome {
  enum class Kind { Failed, Imported, Warning };
  Kind kind = Kind::Failed;
  std::string message;  // the Czech message the user sees
  std::string reason;   // why the workbook could not be read (Failed only)
  // The table as copied from the first worksheet: LastRow + 2 rows (the two last ones empty) and
  // LastCol columns. Empty when the workbook could not be read.
  CellTable grid;
  // The batch check of the table (CheckBatch): every refused row and every line that will stop
  // or miss the route. Empty when the workbook could not be read, and when all is well.
  std::vector<RowNote> notes;
  // What the reader learned besides the cells, kept for a check that runs after the route.
  WorkbookFacts facts;
};

// When the batch check runs: with the import, or after the route when the caller routes the batch
// at once on the same planner (CheckAfterRoute), so that the batch is not routed twice. Such a
// caller does not show the grid: the descriptions of the taken rows move out of it into the batch.
enum class BatchCheckTime { WithImport, AfterRoute };

// Reads the workbook at `path`, hands its table to LoadBatch and checks it, the workbook's facts
// included. When the workbook cannot be read, the batch is left as it was. Does not touch the
// timer (the front ends own it).
ImportOutcome RunImport(TPlanner& planner, const std::string& path, const ReadOptions& options = {},
                        BatchCheckTime check = BatchCheckTime::WithImport);

// The same for a workbook already in memory (read from standard input): the format is taken from
// the content alone, and the reason of a failure does not name the workbook.
ImportOutcome RunImportBytes(TPlanner& planner, std::string_view bytes,
                             const ReadOptions& options = {},
                             BatchCheckTime check = BatchCheckTime::WithImport);

// The notes of an import made with BatchCheckTime::AfterRoute, once the route command has run on
// the planner it loaded: `route` is its result, or none when it ended with an error (the check
// then learns the route on its own, as with the import). The notes are those the import would
// have given.
std::vector<RowNote> CheckAfterRoute(const ImportOutcome& outcome,
                                     const std::optional<RouteResult>& route);
// The same notes, checked while the route is computed on another thread: `route` waits for it
// and gives its result (CheckBatchBesideRoute).
std::vector<RowNote> CheckBesideRoute(
    const ImportOutcome& outcome, const std::function<const std::optional<RouteResult>&()>& route);

// The same for cells already read (the block of a first worksheet): a tour of a day.
ImportOutcome RunImportTable(TPlanner& planner, const CellTable& block,
                             BatchCheckTime check = BatchCheckTime::WithImport);

// The grid of a read worksheet block: the block followed by two empty rows of the same width.
CellTable GridOfBlock(CellTable block);

}  // namespace trasor
