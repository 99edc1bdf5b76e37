#include "cli/PickerListOutput.h"

#include "app/PickerList.h"

namespace trasor::cli {

std::string PickerListPdfOf(const CliOptions& options, const TPlanner& planner,
                            const PlanRun& run) {
  if (planner.RouteReady() != 1)
    return {};
  PickerWalk walk;
  if (options.pickerOrder != PickerOrder::Route) {
    if (!run.shortest)
      return {};
    walk.shortest = options.roundTrip ? &run.shortest->roundTrip : &run.shortest->open;
    walk.roundTrip = options.roundTrip;
  }
  PickerListSource source;
  source.workbook = run.workbook;
  source.params = run.params;
  source.effortMin = run.effortMin;
  source.route = run.route ? &*run.route : nullptr;
  source.notes = run.notes;
  return trasor::PickerListPdfOf(AssemblePickerList(planner, walk, source));
}

}  // namespace trasor::cli
