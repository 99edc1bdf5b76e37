#include "app/PlanRun.h"

#include <chrono>
#include <functional>
#include <future>
#include <vector>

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

// Standard input has no name of its own for the reader's reason to quote.
constexpr const char* kStandardInputUnreadable = "sešit ze standardního vstupu nelze přečíst: ";

// The batch check waits for the route that the chain computes next (CheckAfterRoute): routing
// the batch for the check as well would cost a quarter of a large run.
bool Import(TPlanner& planner, const WorkbookInput& input, PlanRun& run, ImportOutcome& outcome) {
  planner.StartTimer();
  constexpr BatchCheckTime kCheck = BatchCheckTime::AfterRoute;
  if (input.failure) {
    outcome.message = messages::kImportFailed;
    outcome.reason = *input.failure;
  } else if (input.table) {
    outcome = RunImportTable(planner, *input.table, kCheck);
  } else {
    outcome = input.content ? RunImportBytes(planner, *input.content, input.read, kCheck)
                            : RunImport(planner, input.name, input.read, kCheck);
  }
  if (input.content && outcome.kind == ImportOutcome::Kind::Failed)
    outcome.reason = kStandardInputUnreadable + outcome.reason;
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
// `routeCopied` hears when the route's copy stands, before the effort is worked out.
bool Route(TPlanner& planner, PlanRun& run, const std::function<void()>& routeCopied) {
  planner.StartTimer();
  return Step(run, [&] {
    run.route = planner.ComputeRoute();
    routeCopied();
    if (!run.route) {
      run.messages.emplace_back(messages::kRouteLocked);
      run.routeTime = planner.StopTimer();
      return;
    }
    run.effortMin = planner.BatchEffort(run.params);
    run.routeTime = planner.StopTimer();
  });
}

// "Hodnota objednávek": refused while no route of more than one node locks the planner. The chain
// has just computed the route, so the window's "compute the route first" would mislead: the note
// says why the route holds nothing to value.
bool Savings(TPlanner& planner, PlanRun& run) {
  planner.StartTimer();
  return Step(run, [&] {
    if (!planner.RankOrders(run.params)) {
      run.messages.emplace_back(planner.BatchLines().Count() == 0
                                    ? chain_notes::kNoPosition
                                    : chain_notes::kNoPositionOnRoute);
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

void Shortest(TPlanner& planner, PlanRun& run, const ProgressHook& progress, int effort) {
  Step(run, [&] { run.shortest = planner.ComputeShortestRoute(run.params, progress, effort); });
}

}  // namespace

bool IsChainNote(const std::string& message) {
  return message == chain_notes::kNoPosition || message == chain_notes::kNoPositionOnRoute;
}

PlanRun RunPlan(TPlanner& planner, const WorkbookInput& input, const EffortParams& params,
                bool withShortest, const ProgressHook& progress, int shortestEffort) {
  const auto started = std::chrono::steady_clock::now();
  PlanRun run;
  run.workbook = input.name;
  run.params = params;
  ImportOutcome imported;
  const bool read = Import(planner, input, run, imported);
  // The check reads the table and the route's copy only, none of the planner: it runs beside the
  // route and the savings, which work on the planner alone, and waits for the route's copy where
  // it needs it. The promise is declared after the future, so that a run cut short breaks it
  // before the future waits for the check.
  std::future<std::vector<RowNote>> checked;
  std::promise<void> routeDone;
  checked =
      std::async(std::launch::async, [&imported, &run, done = routeDone.get_future()]() mutable {
        return CheckBesideRoute(imported, [&run, &done]() -> const std::optional<RouteResult>& {
          done.get();  // a broken promise ends the check, whose notes are then never asked for
          return run.route;
        });
      });
  // The check needs the route's copy alone: it is told as soon as the copy stands, or, when the
  // route ends otherwise, once the route command has ended.
  bool told = false;
  const auto tellTheCheck = [&routeDone, &told] {
    if (!told)
      routeDone.set_value();
    told = true;
  };
  const bool routed = read && Route(planner, run, tellTheCheck);
  tellTheCheck();
  const bool ranked = routed && Savings(planner, run);
  run.notes = checked.get();
  CellTable().swap(imported.grid);
  if (ranked) {
    Picker(planner, run);
    if (withShortest)
      Shortest(planner, run, progress, shortestEffort);
  }
  run.elapsedSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return run;
}

}  // namespace trasor
