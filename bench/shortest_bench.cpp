// The shortest routes: how long the exact and the searched routes take, how close the default
// search comes to one with 50 times as many restarts, and how much longer the planned route is.
//
// Figures of 22 December 2026 (RelWithDebInfo, one core of a shared 15-core machine):
//   exact, 15 positions              20 ms     (16 positions, the exact limit: 48 ms)
//   searched, 300 positions         124 ms     (the whole planner operation: 127 ms)
//   default search against 50 times the restarts, 4 batches of 300 positions, both routes:
//                                    mean 0.05 % longer, worst 0.35 %
//   planned route against the shortest, mean (worst) excess:
//     positions   route length vs open   route length + walk back vs round trip   its order*
//     5 to 13     55 % (126 %)           41 % (103 %)                             15 % (58 %)
//     20 to 60    23 % (47 %)            21 % (43 %)                              12 % (27 %)
//     100 to 300  14 % (22 %)            17 % (25 %)                              12 % (20 %)
//   * the planner's order of positions walked the shortest way and back, against the round trip
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/NoneMarker.h"
#include "planner/TPlanner.h"
#include "shortest/RoutingGraph.h"
#include "shortest/ShortestRoute.h"
#include "shortest/ShortestRouteFinder.h"
#include "shortest/ShortestTestSupport.h"
#include "shortest/WalkDistances.h"

namespace {

using trasor::FindShortestRoutes;
using trasor::PlannedRoute;
using trasor::ShortestRoutes;
using trasor::ShortestSearchSettings;
using trasor::TSeznamm;
using trasor::testing::PlanWithTheRouteCommand;
using trasor::testing::RandomBatch;
using trasor::testing::ShortestTestMap;

constexpr std::uint64_t kBenchSeed = 20260101;

// Graph, walks and both routes for one batch, from the positions to the result.
void BM_FindShortestRoutes(benchmark::State& state) {
  const TSeznamm map = ShortestTestMap();
  const int size = static_cast<int>(state.range(0));
  const std::vector<std::string> batch =
      RandomBatch(kBenchSeed + static_cast<std::uint64_t>(size), size);
  const PlannedRoute planned = PlanWithTheRouteCommand(batch);
  ShortestRoutes routes;
  for (auto _ : state) {
    routes = FindShortestRoutes(map, batch, planned);
    benchmark::DoNotOptimize(routes);
  }
  state.counters["exact"] = routes.open.exact ? 1 : 0;
  state.counters["open_m"] = routes.open.lengthExactM;
  state.counters["round_m"] = routes.roundTrip.lengthExactM;
}
BENCHMARK(BM_FindShortestRoutes)
    ->Arg(13)
    ->Arg(15)
    ->Arg(16)
    ->Arg(17)
    ->Arg(50)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

// The planner operation as the front ends call it: the planned route on a private planner, then
// the shortest routes and their effort.
void BM_ComputeShortestRoute(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  trasor::TPlanner planner([] { return 0.0; });
  for (const std::string& pozice : RandomBatch(kBenchSeed + static_cast<std::uint64_t>(size), size))
    planner.BatchLines().AddData("1", pozice, "1", "", "1", "99999", "0");
  for (auto _ : state) {
    ShortestRoutes routes = planner.ComputeShortestRoute({});
    benchmark::DoNotOptimize(routes);
  }
}
BENCHMARK(BM_ComputeShortestRoute)->Arg(15)->Arg(300)->Unit(benchmark::kMillisecond);

// The planner's order of the batch positions walked the shortest way between them and back to the
// start: what its order costs when none of the length is lost on the way.
double PlannedOrderRoundTrip(const TSeznamm& map, const std::vector<std::string>& batch,
                             const PlannedRoute& planned) {
  const trasor::RoutingGraph graph(map, batch);
  const trasor::WalkDistances walks(graph);
  double metres = 0;
  int from = graph.StartVertex();
  std::vector<int> served;
  for (const std::string& node : planned.nodes) {
    const int v = graph.IndexOf(node);
    if (v == trasor::kNone || !graph.Vertex(v).batchPosition ||
        std::find(served.begin(), served.end(), v) != served.end())
      continue;
    served.push_back(v);
    metres += walks.Metres(from, v);
    from = v;
  }
  return metres + walks.Metres(from, graph.StartVertex());
}

double Gap(double longer, double shorter) {
  return shorter > 0 ? (longer / shorter - 1) * 100 : 0;
}

// The default search against the same search with 50 times as many restarts, on batches of 300
// positions: mean and largest excess of the default in per cent.
void BM_SearchAgainst50TimesTheRestarts(benchmark::State& state) {
  const TSeznamm map = ShortestTestMap();
  const int size = static_cast<int>(state.range(0));
  const int batches = 4;
  double meanGap = 0;
  double worstGap = 0;
  for (auto _ : state) {
    meanGap = 0;
    worstGap = 0;
    for (int b = 0; b < batches; ++b) {
      const std::vector<std::string> batch =
          RandomBatch(kBenchSeed * 3 + static_cast<std::uint64_t>(b), size);
      const PlannedRoute planned = PlanWithTheRouteCommand(batch);
      const ShortestRoutes normal = FindShortestRoutes(map, batch, planned);
      ShortestSearchSettings longer;
      longer.effort = 50;
      const ShortestRoutes thorough = FindShortestRoutes(map, batch, planned, longer);
      for (const double gap :
           {Gap(normal.open.lengthExactM, thorough.open.lengthExactM),
            Gap(normal.roundTrip.lengthExactM, thorough.roundTrip.lengthExactM)}) {
        meanGap += gap / (2 * batches);
        worstGap = std::max(worstGap, gap);
      }
    }
  }
  state.counters["mean_gap_pct"] = meanGap;
  state.counters["worst_gap_pct"] = worstGap;
}
BENCHMARK(BM_SearchAgainst50TimesTheRestarts)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

// How much longer the planned route is than the shortest, measured the same way: the route length
// against the open path, the route length plus the walk back against the round trip; and, as
// "order", the planner's order of positions walked the shortest way and back against the round
// trip. Mean and largest excess in per cent over the batches of one size band.
void BM_PlannedRouteGap(benchmark::State& state) {
  const TSeznamm map = ShortestTestMap();
  const int smallest = static_cast<int>(state.range(0));
  const int largest = static_cast<int>(state.range(1));
  const int batches = static_cast<int>(state.range(2));
  double openMean = 0;
  double openWorst = 0;
  double roundMean = 0;
  double roundWorst = 0;
  double orderMean = 0;
  double orderWorst = 0;
  for (auto _ : state) {
    openMean = openWorst = roundMean = roundWorst = orderMean = orderWorst = 0;
    for (int b = 0; b < batches; ++b) {
      const int size = smallest + b % (largest - smallest + 1);
      const std::vector<std::string> batch =
          RandomBatch(kBenchSeed * 7 + static_cast<std::uint64_t>(b), size);
      const PlannedRoute planned = PlanWithTheRouteCommand(batch);
      const ShortestRoutes routes = FindShortestRoutes(map, batch, planned);
      const double order =
          Gap(PlannedOrderRoundTrip(map, batch, planned), routes.roundTrip.lengthExactM);
      orderMean += order / batches;
      orderWorst = std::max(orderWorst, order);
      const double open = Gap(routes.plannedOpenM, routes.open.lengthExactM);
      const double round = Gap(routes.plannedRoundTripM, routes.roundTrip.lengthExactM);
      openMean += open / batches;
      roundMean += round / batches;
      openWorst = std::max(openWorst, open);
      roundWorst = std::max(roundWorst, round);
    }
  }
  state.counters["open_mean_pct"] = openMean;
  state.counters["open_worst_pct"] = openWorst;
  state.counters["round_mean_pct"] = roundMean;
  state.counters["round_worst_pct"] = roundWorst;
  state.counters["order_round_mean_pct"] = orderMean;
  state.counters["order_round_worst_pct"] = orderWorst;
}
BENCHMARK(BM_PlannedRouteGap)
    ->Args({5, 13, 400})
    ->Args({20, 60, 60})
    ->Args({100, 300, 12})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
