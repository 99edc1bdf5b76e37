// The day split on generated days (bench/GeneratedDay.h, as bench/make-day writes them) on one
// core: the time of the whole split, and beside it the saving against first come, first served
// (per cent of its total effort) and against one tour per order.
#include <benchmark/benchmark.h>

#include "bench/GeneratedDay.h"
#include "planner/TPlanner.h"
#include "tours/DaySplit.h"

namespace {

using namespace trasor;

void DaySplit(benchmark::State& state) {
  const int orders = static_cast<int>(state.range(0));
  const int effort = static_cast<int>(state.range(1));
  TPlanner planner;
  planner.LoadBatch(bench::GeneratedDay(1).Lines(orders));
  const DayOrders day = GroupDayOrders(planner.BatchLines());
  DaySplitSettings settings;
  settings.caps.minutes = 60;
  settings.effort = effort;
  settings.jobs = 1;
  DayPlan plan;
  for (auto _ : state)
    plan = SplitDay(day, EffortParams{}, settings);
  const long double fcfs = plan.firstComeFirstServed.totalEffortMin;
  state.counters["lines"] = static_cast<double>(day.lines.size());
  state.counters["tours"] = static_cast<double>(plan.tours.size());
  state.counters["fcfs_tours"] = plan.firstComeFirstServed.tours;
  state.counters["saved_pct"] = static_cast<double>((1 - plan.totalEffortMin / fcfs) * 100);
  state.counters["total_min"] = static_cast<double>(plan.totalEffortMin);
  state.counters["fcfs_min"] = static_cast<double>(fcfs);
  state.counters["one_per_order_min"] = static_cast<double>(plan.onePerOrder.totalEffortMin);
}

BENCHMARK(DaySplit)
    ->ArgsProduct({{30, 60, 200, 500, 2000}, {1, 10}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
