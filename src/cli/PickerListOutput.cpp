/*
 * Assembles the printed picker list from a planned run and turns it into PDF bytes, giving nothing
 * when the walk it needs is absent.
 */
#include "cli/PickerListOutput.h"

namespace trasor::cli {

std::optional<PickerList> PickerListOf(const CliOptions& options, const TPlanner& planner,
                                       const PlanRun& run) {
  if (planner.RouteReady() != 1)
    return std::nullopt;
  PickerWalk walk;
  if (options.pickerOrder != PickerOrder::Route) {
    if (!run.shortest)
      return std::nullopt;
    // Points into the run, which therefore has to outlive the walk.
    walk.shortest = options.roundTrip ? &run.shortest->roundTrip : &run.shortest->open;
    walk.roundTrip = options.roundTrip;
  }
  PickerListSource source;
  source.workbook = run.workbook;
  source.params = run.params;
  source.effortMin = run.effortMin;
  // A run without a route passes nullptr.
  source.route = run.route ? &*run.route : nullptr;
  source.notes = run.notes;
  source.barcodes = options.barcodes;
  return AssemblePickerList(planner, walk, source);
}

std::string PickerListPdfOf(const CliOptions& options, const TPlanner& planner,
                            const PlanRun& run) {
  const std::optional<PickerList> list = PickerListOf(options, planner, run);
  // No list becomes an empty string, which callers must not take for a PDF.
  return list ? trasor::PickerListPdfOf(*list) : std::string();
}

}  // namespace trasor::cli
