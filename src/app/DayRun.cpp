/*
 * Runs one day from workbook to tours: the import fills a planner's batch lines, these are grouped
 * into orders, and the orders are split into a plan. The planner lives only inside RunDay, so what
 * later callers need is stored in the DayRun. The remaining functions read that result to turn one
 * tour into a new batch input or a short label.
 */
#include "app/DayRun.h"

#include <chrono>

#include "data/Errors.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"

namespace trasor {

namespace {

constexpr const char* kStandardInputUnreadable = "sešit ze standardního vstupu nelze přečíst: ";

// A ready table takes precedence over content bytes, and these over reading by name. False is
// returned for Failed alone, so a Warning still reaches the split.
bool Import(TPlanner& planner, const WorkbookInput& input, DayRun& run) {
  ImportOutcome outcome = input.table     ? RunImportTable(planner, *input.table)
                          : input.content ? RunImportBytes(planner, *input.content, input.read)
                                          : RunImport(planner, input.name, input.read);
  // The prefix has to be added before the reason is copied to run.error below; the message in
  // run.messages stays without it.
  if (input.content && outcome.kind == ImportOutcome::Kind::Failed)
    outcome.reason = kStandardInputUnreadable + outcome.reason;
  run.importKind = outcome.kind;
  run.importMessage = outcome.message;
  run.gridRows = outcome.grid.size();
  run.notes = std::move(outcome.notes);
  run.lines = planner.BatchLines().Count();
  run.messages.push_back(outcome.message);
  if (outcome.kind == ImportOutcome::Kind::Failed) {
    run.error = outcome.reason;
    return false;
  }
  return true;
}

}  // namespace

DayRun RunDay(const WorkbookInput& input, const EffortParams& params,
              const DaySplitSettings& settings) {
  const auto started = std::chrono::steady_clock::now();
  DayRun run;
  run.workbook = input.name;
  run.params = params;
  run.caps = settings.caps;
  TPlanner planner;
  if (Import(planner, input, run)) {
    run.day = GroupDayOrders(planner.BatchLines());
    try {
      // If SplitDay throws, the assignment does not happen and run.plan stays empty, while run.day
      // keeps the grouped orders.
      run.plan = SplitDay(run.day, params, settings);
    } catch (const TrasorError& error) {
      run.error = error.what();
      run.messages.emplace_back(error.what());
    }
  }
  run.elapsedSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return run;
}

// The run must hold a plan and the tour must be in range: value() and at() throw otherwise.
CellTable TourCells(const DayRun& run, std::size_t tour) {
  CellTable cells;
  for (const int index : LinesOfOrders(run.day, run.plan.value().tours.at(tour).orders)) {
    const TData& line = run.day.lines[static_cast<std::size_t>(index)];
    cells.push_back({line.Objednavka, line.Adresa, line.Pnc, line.Popis, line.Kusu});
  }
  return cells;
}

WorkbookInput TourInput(const DayRun& run, std::size_t tour) {
  WorkbookInput input;
  input.name = run.workbook;
  // With the table set, Import would not open the workbook again; the name serves as a label.
  input.table = TourCells(run, tour);
  return input;
}

std::string ShortOrderList(const DayRun& run, const PricedTour& tour, std::size_t most) {
  std::string text;
  for (std::size_t i = 0; i < tour.orders.size() && i < most; ++i) {
    text += (i == 0 ? "" : ", ") + run.day.orders[static_cast<std::size_t>(tour.orders[i])].number;
  }
  // With nine orders and most at 4, four numbers are listed and the text ends in "(+5)".
  if (tour.orders.size() > most)
    text += ", … (+" + FormatInt(static_cast<long long>(tour.orders.size() - most)) + ")";
  return text;
}

}  // namespace trasor
