#include "cli/ViewCommands.h"

#include "app/CheckView.h"
#include "app/ShortestRouteView.h"
#include "cli/SummaryView.h"
#include "data/Errors.h"
#include "planner/Messages.h"

namespace trasor::cli {
namespace {

// "Pozice": the nodes of the batch positions, built for the view and cleared again.
GridView NodesCommand(TPlanner& planner, PlanRun& run) {
  planner.Positions().Clear();
  planner.BuildNodes();
  GridView view = NodesView(planner.Positions());
  const bool none = planner.Positions().Count() == 0;
  planner.Positions().Clear();
  if (none)
    run.messages.emplace_back(messages::kNoNodes);
  return view;
}

// "Ulice N" as it shows after "Pozice": the batch positions of that aisle. Straight after the
// chain the position list holds the node set of the last order savings pass, which lacks the
// positions of the last order ranked; a dispatcher asking for an aisle means the whole batch.
GridView AisleCommand(TPlanner& planner, int aisle) {
  planner.SetSelectedAisle(aisle);
  planner.Positions().Clear();
  planner.BuildNodes();
  GridView view = AisleView(planner.Positions(), planner.SelectedAisle());
  planner.Positions().Clear();
  return view;
}

const ShortestPath& ChosenPath(const CliOptions& options, const PlanRun& run) {
  if (!run.shortest)
    throw InternalError("the shortest routes were not computed");
  return options.roundTrip ? run.shortest->roundTrip : run.shortest->open;
}

// The chain runs "Data pro obsluhu" itself, right after the route: RouteReady is 0 here only when
// an error ended the route command, and that error has been reported. The window's "compute the
// route first" would send the user after a step that did run.
std::optional<GridView> PickerCommand(const CliOptions& options, TPlanner& planner,
                                      const PlanRun& run) {
  if (planner.RouteReady() != 1)
    return std::nullopt;
  if (options.pickerOrder == PickerOrder::Shortest) {
    if (!run.shortest)
      return std::nullopt;
    return PickerView(LinesInPathOrder(planner.BatchLines(), ChosenPath(options, run)));
  }
  return PickerView(planner.BatchLines());
}

}  // namespace

std::optional<GridView> BuildView(const CliOptions& options, TPlanner& planner, PlanRun& run) {
  switch (options.view) {
    case ViewKind::Summary:
      return SummaryView(
          run, planner,
          options.format == OutputFormat::Text ? SummaryFor::Reading : SummaryFor::Programs);
    case ViewKind::Route:
      return RouteView(run.route ? run.route->route : std::vector<TPozice>{});
    case ViewKind::Batch:
      return BatchLinesView(planner.BatchLines());
    case ViewKind::Nodes:
      return NodesCommand(planner, run);
    case ViewKind::Aisle:
      return AisleCommand(planner, options.aisle);
    case ViewKind::Map:
      return MapView(planner.Map());
    case ViewKind::Savings:
      // Only a ranked list is shown: after a refusal or an error the window shows none.
      return run.ordersRanked ? SavingsView(planner.Orders()) : SavingsView(TSeznamo{});
    case ViewKind::Picker:
      return PickerCommand(options, planner, run);
    case ViewKind::Shortest:
      if (!run.shortest)
        return std::nullopt;
      return ShortestRouteView(ChosenPath(options, run));
    case ViewKind::Check:
      return CheckView(run.notes);
    case ViewKind::Tours:
      break;  // a day's view: DayReport builds it, never from one batch's run
  }
  throw InternalError("unknown view");
}

}  // namespace trasor::cli
