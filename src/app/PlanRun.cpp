#include "app/PlanRun.h"

#include <chrono>
#include <functional>

#include "data/Errors.h"
#include "planner/Messages.h"

namespace trasor {
namespace {

// Runs one step; an error ends the run with its own text, shown as the window's error report.
bool Step(PlanRun& run, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const TrasorError& error) {
    run.error = error.what();
    run.messages.emplace_back(error.what());
    return false;
  }
}

bool Import(TPlanner& planner, PlanRun& run) {
  planner.StartTimer();
  ImportOutcome outcome = RunImport(planner, run.workbook);
  run.importKind = outcome.kind;
  run.importMessage = outcome.message;
  run.gridRows = outcome.grid.size();
  if (outcome.kind == ImportOutcome::Kind::Imported)
    planner.StopTimer();
  run.messages.push_back(outcome.message);
  if (outcome.kind == ImportOutcome::Kind::Failed) {
    run.error = outcome.reason;
    return false;
  }
  return true;
}

// "Optimální cesta": the route, then the effort with the parameter texts as they stand.
bool Route(TPlanner& planner, PlanRun& run) {
  planner.StartTimer();
  return Step(run, [&] {
    run.route = planner.ComputeRoute();
    if (!run.route) {
      run.messages.emplace_back(messages::kRouteLocked);
      run.routeTime = planner.StopTimer();
      return;
    }
    run.effortMin = planner.BatchEffort(run.params);
    run.routeTime = planner.StopTimer();
  });
}

// "Hodnota objednávek": refused while no route of more than one node locks the planner.
bool Savings(TPlanner& planner, PlanRun& run) {
  planner.StartTimer();
  return Step(run, [&] {
    if (!planner.RankOrders(run.params)) {
      run.messages.emplace_back(messages::kRouteFirstOrders);
      return;
    }
    run.ordersRanked = true;
    planner.StopTimer();
  });
}

// "Data pro obsluhu": the list itself is the batch in route order; only the refusal matters here.
void Picker(TPlanner& planner, PlanRun& run) {
  planner.StartTimer();
  if (planner.RouteReady() != 1) {
    run.messages.emplace_back(messages::kRouteFirstPicker);
    return;
  }
  run.pickerShown = true;
  planner.StopTimer();
}

void Shortest(TPlanner& planner, PlanRun& run) {
  Step(run, [&] { run.shortest = planner.ComputeShortestRoute(run.params); });
}

}  // namespace

PlanRun RunPlan(TPlanner& planner, const std::string& workbook, const EffortParams& params,
                bool withShortest) {
  const auto started = std::chrono::steady_clock::now();
  PlanRun run;
  run.workbook = workbook;
  run.params = params;
  if (Import(planner, run) && Route(planner, run) && Savings(planner, run)) {
    Picker(planner, run);
    if (withShortest)
      Shortest(planner, run);
  }
  run.elapsedSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return run;
}

}  // namespace trasor
