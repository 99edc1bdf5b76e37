#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ImportCommand.h"
#include "data/ProgressHook.h"
#include "planner/EffortParams.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestEffort.h"
#include "shortest/ShortestRoute.h"

namespace trasor {

// What the chain says of its own, where the window would refuse a step that the chain ran itself.
namespace chain_notes {
// The savings step after a route that holds the start position alone, because the batch holds no
// line at all...
inline constexpr const char* kNoPosition = "dávka neobsahuje žádnou pozici";
// ...or because no position of the batch lies on the route besides the start (rack rows outside
// the aisles, cross-row places the map lacks, or only the start itself).
inline constexpr const char* kNoPositionOnRoute =
    "dávka neobsahuje žádnou pozici na trase mimo start";
}  // namespace chain_notes

// True for the texts above: a front end may mark them as its own rather than the window's.
bool IsChainNote(const std::string& message);

// Where the chain reads the workbook from.
struct WorkbookInput {
  std::string name;  // the path as given, or "-" for standard input
  // The bytes read from standard input; without them the file `name` is read.
  std::optional<std::string> content;
  ReadOptions read;  // how it is read (the encoding of separated text)
  // Why standard input holds no workbook (closed, a folder, too large): the import fails with it.
  std::optional<std::string> failure = std::nullopt;
  // Cells already read, as the first worksheet's block (a tour of a day): taken instead of
  // reading anything, under `name`.
  std::optional<CellTable> table = std::nullopt;
};

// Everything one run of the window's chain left behind: import, "Optimální cesta",
// "Hodnota objednávek", "Data pro obsluhu". The lists themselves stay in the planner.
struct PlanRun {
  std::string workbook;
  EffortParams params;

  ImportOutcome::Kind importKind = ImportOutcome::Kind::Failed;
  std::string importMessage;
  std::size_t gridRows = 0;    // R: the worksheet's last used row + 2; 0 when it could not be read
  std::vector<RowNote> notes;  // the batch check of what was read (ImportOutcome::notes)

  std::optional<RouteResult> route;  // when the route command ran to its copy of the route
  std::optional<float> effortMin;    // when BatchEffort returned
  std::string routeTime;             // the time text the route command left; empty otherwise
  bool ordersRanked = false;         // RankOrders ran and did not refuse
  bool pickerShown = false;          // "Data pro obsluhu" was not refused

  std::optional<ShortestRoutes> shortest;

  // Every message the window would have shown, in order, the text of an ending error included;
  // where the chain ran a step itself, its own note (chain_notes) stands for the window's refusal.
  std::vector<std::string> messages;
  // What ended the run early: the reason the workbook could not be read, or the error's text.
  std::optional<std::string> error;
  double elapsedSeconds = 0;

  bool WorkbookUnreadable() const { return importKind == ImportOutcome::Kind::Failed; }
  bool RowsRefused() const { return importKind == ImportOutcome::Kind::Warning; }
  bool EndedByError() const { return error.has_value() && !WorkbookUnreadable(); }
};

// Runs the chain on a fresh planner. An unreadable workbook stops it after the import; refused
// rows do not (the rows taken are planned, as the window lets the user go on); an error stops it
// where it happens and keeps what was done before. `withShortest` adds the shortest routes at the
// end; `progress` hears how their search goes (it is called from the thread that runs the chain),
// `shortestEffort` scales its work (ShortestEffort.h).
PlanRun RunPlan(TPlanner& planner, const WorkbookInput& input, const EffortParams& params,
                bool withShortest, const ProgressHook& progress = {},
                int shortestEffort = kDefaultShortestEffort);

}  // namespace trasor
