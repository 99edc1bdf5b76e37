#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ImportCommand.h"
#include "app/PlanRun.h"
#include "data/ProgressHook.h"
#include "tours/DaySplit.h"

namespace trasor {

// One day run: the workbook read as a day of orders and split into tours. Each tour is then a
// batch of its own (TourInput), planned by the usual chain.
struct DayRun {
  std::string workbook;
  EffortParams params;
  TourCaps caps;

  ImportOutcome::Kind importKind = ImportOutcome::Kind::Failed;
  std::string importMessage;
  std::size_t gridRows = 0;
  int lines = 0;  // the batch lines the import took
  std::vector<RowNote> notes;

  DayOrders day;
  std::optional<DayPlan> plan;  // when the split ran to its end

  std::vector<std::string> messages;  // the import's message, then an ending error's text
  std::optional<std::string> error;
  double elapsedSeconds = 0;

  bool WorkbookUnreadable() const { return importKind == ImportOutcome::Kind::Failed; }
  bool RowsRefused() const { return importKind == ImportOutcome::Kind::Warning; }
  bool EndedByError() const { return error.has_value() && !WorkbookUnreadable(); }
};

// Reads the workbook as a batch (the same row rules and batch check) and splits its orders.
// Errors of the split (bad parameters, an address that is no number) end the run with their
// text; an unreadable workbook ends it after the import.
DayRun RunDay(const WorkbookInput& input, const EffortParams& params,
              const DaySplitSettings& settings);

// The cells of one tour (0-based) in the batch format: its lines in day order, five columns.
CellTable TourCells(const DayRun& run, std::size_t tour);

// The tour as a workbook input for the chain, named after the day's workbook.
WorkbookInput TourInput(const DayRun& run, std::size_t tour);

// "001234, 001240, … (+5)": the tour's order numbers, shortened past `most`.
std::string ShortOrderList(const DayRun& run, const PricedTour& tour, std::size_t most = 4);

}  // namespace trasor
