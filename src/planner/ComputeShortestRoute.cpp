#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "data/NumberText.h"
#include "planner/EffortFormula.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestRoute.h"
#include "shortest/ShortestRouteFinder.h"

namespace trasor {

namespace {

struct EffortInputs {
  float v = 0;
  float U = 0;
  float W = 0;
  float q = 0;
};

// Converted in the order that BatchEffort converts them, so a bad text fails the same way.
EffortInputs ConvertEffortParams(const EffortParams& params) {
  EffortInputs inputs;
  inputs.v = static_cast<float>(ParseReal(params.v));
  inputs.U = static_cast<float>(ParseReal(params.U));
  inputs.W = static_cast<float>(ParseReal(params.W));
  inputs.q = static_cast<float>(ParseReal(params.q));
  return inputs;
}

PlannedRoute PlannedRouteOf(const RouteResult& route) {
  PlannedRoute planned;
  for (const TPozice& node : route.route)
    planned.nodes.push_back(node.Pozice);
  planned.lengthM = route.lengthM;
  return planned;
}

// Whether the route computed last still describes the batch lines as they stand: every line on
// that route carries its place in the route (the later place when the route passes a position
// twice), and every other line that takes part was one the route left off. A new import, or a
// line taken in since, fails the test.
bool DescribesTheBatch(const RouteResult& route, const TSeznamd& lines) {
  std::unordered_map<std::string, std::string> placeOf;
  for (std::size_t p = 0; p < route.route.size(); ++p)
    placeOf[route.route[p].Pozice] = FormatInt(static_cast<long long>(p) + 1);
  const std::unordered_set<std::string> leftOff(route.notOnRoute.begin(), route.notOnRoute.end());
  for (const TData& line : lines.Lines()) {
    const auto found = placeOf.find(line.Adresa);
    if (found != placeOf.end() ? line.Poradi != found->second
                               : line.Test == "0" && leftOff.count(line.Adresa) == 0)
      return false;
  }
  return true;
}

// The planner's route for the batch lines as they stand, laid out on a private planner that
// receives a copy of every line (Test included: the route length asks whether a node is a batch
// position whatever its Test). It gives the end nodes, which the lines do not show, and leaves
// this planner's lock, numbering and Positions alone.
PlannedRoute PlanOnAPrivateCopy(const TSeznamd& lines, const Clock& clock) {
  TPlanner scratch(clock);
  for (const TData& line : lines.Lines()) {
    scratch.BatchLines().AddData(line.Objednavka, line.Adresa, line.Pnc, line.Popis, line.Kusu,
                                 line.Poradi, line.Test);
  }
  const std::optional<RouteResult> route = scratch.ComputeRoute();
  return route ? PlannedRouteOf(*route) : PlannedRoute{};
}

}  // namespace

// The planned route to compare with is the one the route command laid out, while it still
// describes the batch. Before the route command, or once the batch has changed, it is the route
// that the route command would lay out now: the lines are planned as they stand, in their order.
// Planning the lines again after the route command would not do: they are sorted into route
// order then, and the planner breaks ties by the order of its nodes.
ShortestRoutes TPlanner::ComputeShortestRoute(const EffortParams& params,
                                              const ProgressHook& progress, int effort) const {
  return ShortestRoutesOf(params, progress, effort, true);
}

ShortestRoutes TPlanner::ComputeShortestRoundTrip(const EffortParams& params,
                                                  const ProgressHook& progress, int effort) const {
  return ShortestRoutesOf(params, progress, effort, false);
}

ShortestRoutes TPlanner::ShortestRoutesOf(const EffortParams& params, const ProgressHook& progress,
                                          int effort, bool openPath) const {
  const EffortInputs inputs = ConvertEffortParams(params);
  const std::vector<std::string> positions = DistinctPositions(BatchLines());
  const PlannedRoute planned = lastRoute_ && DescribesTheBatch(*lastRoute_, BatchLines())
                                   ? PlannedRouteOf(*lastRoute_)
                                   : PlanOnAPrivateCopy(BatchLines(), clock_);
  ShortestSearchSettings settings;
  settings.progress = &progress;
  settings.effort = effort;
  settings.openPath = openPath;
  ShortestRoutes routes = FindShortestRoutes(Map(), positions, planned, settings);
  const float n = static_cast<float>(positions.size());
  for (ShortestPath* path : {&routes.open, &routes.roundTrip}) {
    path->effortMin =
        EffortFormula(static_cast<float>(path->lengthM), inputs.v, inputs.U, n, inputs.W, inputs.q);
  }
  return routes;
}

}  // namespace trasor
