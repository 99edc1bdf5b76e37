// The day split on generated days (bench/GeneratedDay.h, as bench/make-day writes them) on one
// core: the time of the whole split, and beside it the saving against first come, first served
// (per cent of its total effort) and against one tour per order, and the process's peak memory.
// The exact pricing of a first-come split's tours alone, in full and proof first as the split
// prices them, shows what one tour's round trip costs, which is most of the split's time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/GeneratedDay.h"
#include "planner/TPlanner.h"
#include "tours/DaySplit.h"
#include "tours/TourSearch.h"

namespace {

using namespace trasor;

DayOrders DayOf(int orders) {
  TPlanner planner;
  planner.LoadBatch(bench::GeneratedDay(1).Lines(orders));
  return GroupDayOrders(planner.BatchLines());
}

double PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux gives kilobytes
}

void DaySplit(benchmark::State& state) {
  const int orders = static_cast<int>(state.range(0));
  const int effort = static_cast<int>(state.range(1));
  const DayOrders day = DayOf(orders);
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
  state.counters["peak_mib"] = PeakMemoryMiB();
}

BENCHMARK(DaySplit)
    ->ArgsProduct({{30, 60, 200, 500, 2000}, {1, 10}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void TourPricing(benchmark::State& state) {
  const DayOrders day = DayOf(static_cast<int>(state.range(0)));
  const bool proofFirst = state.range(1) != 0;
  const TPlanner mapHolder;
  const RoundTripEstimate estimate(mapHolder.Map(), day.positions);
  TourSearchInput input;
  input.day = &day;
  input.estimate = &estimate;
  input.effort = TourEffort::Of(EffortParams{});
  input.caps.minutes = 60;
  input.alone.assign(day.orders.size(), 0);
  const TourSplit split = FirstComeFirstServed(input);
  std::size_t positions = 0;
  for (auto _ : state) {
    const std::vector<PricedTour> priced =
        PriceTours(day, split, EffortParams{}, kDefaultShortestEffort, 1, {}, proofFirst);
    positions = 0;
    for (const PricedTour& tour : priced)
      positions += static_cast<std::size_t>(tour.positions);
    benchmark::DoNotOptimize(priced.data());
  }
  state.counters["tours"] = static_cast<double>(split.size());
  state.counters["positions_per_tour"] =
      static_cast<double>(positions) / static_cast<double>(std::max<std::size_t>(split.size(), 1));
  state.counters["tours_per_s"] = benchmark::Counter(static_cast<double>(split.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}

// Second argument 1: proof first, as the split prices its tours.
BENCHMARK(TourPricing)
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
