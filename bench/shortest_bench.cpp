// The shortest routes: whole runs of generated batches as the CLI makes them, the exact routes,
// the default search against 50 times its work, the planned route against the shortest, and the
// order savings of many orders.
//
// Figures of 22 December 2026 (RelWithDebInfo, one core of a shared 15-core machine, the least of
// 7 runs), before (Floyd-Warshall over all places, a full sort per stop for the neighbour lists,
// an O(n) refresh per move, a linear order list) and after:
//   whole run, 10,000 lines (3,538 positions)       21.6 s   ->  0.37 s
//   whole run, 3,000 lines (2,075 positions)         4.47 s  ->  0.33 s
//   FindShortestRoutes, 300 positions               122 ms   ->  88 ms
//   16 positions, exact (slots 1..5)                 34.7 ms  ->  19.3 ms, now over every slot;
//                                                    21.8 ms with slots 1..9
//   RankOrders, 20,000 orders                       1841 ms   ->  20.8 ms
//   trasor-cli on the 10,000-line CSV (bench/make-batch 10000 1000 1), summary or JSON, wall
//   time and peak memory (/usr/bin/time -v):          23-24 s, 351 MiB -> 0.38-0.45 s, 38 MiB
//   default search against 50 times its work, 8 batches of 300 positions, both routes:
//     mean 0.08 % longer, worst 0.22 %; the bounds prove at most 1.9 % above the optimum
//     (before, against 50 times the restarts on 4 batches: mean 0.05 %, worst 0.35 %; no bound)
//
// The proof's benchmark set (BM_ProofSet) of 31 December 2026, one core, default effort, before
// (sparse 1-tree bound only, the round trip's bound on its own) and after (branch and bound up
// to 200 positions, the round trip's bound at least the open path's). Per batch: time; share
// of routes proven the shortest; mean and worst claimed gap (both routes) in per cent:
//   uniform       before: ms  proven  mean   worst    after: ms  proven  mean   worst
//     20                   54     0    0.61   1.82          38     1     0      0
//     40                   13     0    1.51   2.94          70     0.94  0.11   1.75
//     60                   17     0    1.06   2.43         136     1     0      0
//     80                   22     0    1.77   3.75         334     0.56  0.70   3.14
//     120                  41     0    1.50   2.87         524     0.06  1.09   2.60
//     150                  35     0    1.22   3.11         575     0.19  0.92   2.11
//     300                 110     0    1.37   2.22         129     0     1.35   2.21
//     1000                209     0    2.02   2.71         279     0     1.70   1.96
//   one aisle heavy
//     20                   41     0    0.09   1.50          51     1     0      0
//     40                   18     0    2.49   5.30         175     1     0      0
//     60                   21     0    3.25   5.58         301     0.63  0.64   2.45
//     80                   30     0    4.67   8.42         562     0.06  0.75   1.81
//     120                  42     0    3.94   6.28         600     0     0.31   0.84
//     150                  54     0    4.54   6.67         653     0     0.58   1.26
//     300                 103     0    2.53   3.76         152     0     2.16   2.99
//     1000                220     0    2.85   3.91         282     0     1.98   2.62
//   whole run, 10,000 lines: 0.37 s -> 0.39 s; effort 50 at 20 positions: 2.6 s -> 0.04 s
// The directed LP (subtour and comb cuts, GLPK, branching within its counted simplex
// iterations) before the branch and bound, 1 January 2027, the same set, before and after run
// side by side on a loaded machine (times only roughly comparable):
//   uniform       before: ms  proven  mean   worst    after: ms  proven  mean   worst
//     20                     38   1.00   0.00   0.00               59   1.00   0.00   0.00
//     40                     75   0.94   0.11   1.75              147   0.94   0.05   0.84
//     60                    136   1.00   0.00   0.00              297   1.00   0.00   0.00
//     80                    352   0.56   0.70   3.14              379   0.62   0.48   2.04
//     120                   636   0.06   1.09   2.60              900   0.19   0.84   2.48
//     150                   773   0.19   0.92   2.11              651   0.44   0.71   1.89
//     300                   203   0.00   1.35   2.21              119   0.00   1.35   2.21
//     1000                  302   0.00   1.70   1.96              268   0.00   1.70   1.96
//   one aisle heavy
//     20                     36   1.00   0.00   0.00               39   1.00   0.00   0.00
//     40                    166   1.00   0.00   0.00              144   1.00   0.00   0.00
//     60                    352   0.62   0.64   2.45              350   0.62   0.45   1.59
//     80                    678   0.06   0.75   1.81              772   0.12   0.55   1.63
//     120                   652   0.00   0.31   0.84              677   0.31   0.19   0.74
//     150                   750   0.00   0.58   1.26             1045   0.00   0.40   1.19
//     300                   232   0.00   2.16   2.99              151   0.00   2.16   2.99
//     1000                  310   0.00   1.98   2.62              258   0.00   1.98   2.62
//   the example's round trip: bound 785.23 m -> 792.04 m (802 m, gap 2.2 % -> 1.3 %)
// Beyond the proof, 1 January 2027, one core, the same machine loaded alike, before (sparse
// 1-tree only, at least 50 ascent steps, the search's neighbour lists) and after (the directed
// LP's root beside it up to 400 positions, with the proof's kicks; at least 100 steps; longer
// lists for the trees up to 2,000 positions). Per batch: time; mean claimed gap of the round
// trip and of the open path, worst of both, in per cent:
//                 before: ms  round  open   worst    after: ms  round  open   worst
//   uniform   300        108   1.75   0.95   2.21          636   0.99   0.42   1.38
//             1000       230   1.94   1.45   1.96          456   1.65   1.29   1.66
//             3000       381   4.06   3.12   4.06          475   3.56   2.97   3.56
//   one aisle 300        127   2.76   1.56   2.99          843   0.72   0.48   1.20
//             1000       229   2.30   1.67   2.62          438   1.74   1.35   1.90
//             3000       484   4.10   2.94   4.10          637   3.47   2.65   3.47
// At 300 the bound was the larger half of the gap: against routes of 50 times the work the
// default routes are 0-0.4 % long (two one-aisle ones 1.0 and 1.4 %), the 1-tree 1.1-2.0 % short
// (round trip) however long its ascent, the LP 0.3-1.5 %. At 3,000 both halves are large: the
// default routes 1.1-1.3 % above those of 5 times the work, the 1-tree's own limit 1.3-2 % below.
//   whole run, 10,000 lines: 0.27-0.32 s -> 0.36-0.41 s (the CLI 0.39-0.43 s -> 0.44-0.46 s)
// The directed LP's branching on pairs of stops (both arcs), combs on the blocks of the pairs
// used by halves, nodes left once their bound reaches the route, 300 iterations a stop (at most
// 1.2 million over the stops) and no branching beyond the root gaps it closes, the trees a
// quarter of their cells; 1 January 2027, one core of the loaded shared machine, before (the
// same day, main) and after:
//   uniform       before: ms  proven  mean   worst    after: ms  proven  mean   worst
//     20                     59   1.00   0.00   0.00               36   1.00   0.00   0.00
//     40                    147   0.94   0.05   0.84               44   1.00   0.00   0.00
//     60                    297   1.00   0.00   0.00               72   1.00   0.00   0.00
//     80                    272   0.62   0.48   2.04              305   0.75   0.39   2.07
//     120                   570   0.19   0.84   2.48              406   0.44   0.59   1.89
//     150                   503   0.44   0.71   1.89              405   0.44   0.53   1.88
//   one aisle heavy
//     20                     39   1.00   0.00   0.00               26   1.00   0.00   0.00
//     40                    144   1.00   0.00   0.00               36   1.00   0.00   0.00
//     60                    350   0.62   0.45   1.59              308   0.88   0.13   1.16
//     80                    600   0.12   0.55   1.63              379   0.81   0.13   0.94
//     120                   568   0.31   0.19   0.74              410   0.75   0.07   0.46
//     150                   846   0.00   0.40   1.19              736   0.25   0.26   0.97
//   300 and 1000 positions unchanged (beyond the proof); whole run, 10,000 lines: 0.27 s.
//   The example's round trip (802 m, bound 792.04 m, optimum 802.18 m): proven the shortest.
//   Not proven at 80-150 positions: mostly round trips of uniform batches whose root bound
//   stays 1-2 % below the route even with the combs, too far for the branching to close.
// Beyond the full LP, 1 January 2027, one core of the loaded machine: a root of the LP at 8
// iterations per stop begun from the cuts that price the trees' bound, for 401-500 positions.
// Per batch: time; mean claimed gap of the round trip and of the open path, worst of both:
//                 before: ms  round  open   worst    after: ms  round  open   worst
//   uniform   450        265   1.27   0.97   1.54          653   0.94   0.70   1.23
//   one aisle 450        265   2.26   1.27   2.42          713   1.51   0.89   1.82
//   300, 1000 and the whole runs unchanged (10,000 lines: 0.41 s on the loaded machine). Not
//   taken further: at 600 positions the same LP costs 0.8-1.1 s more a batch (round trip
//   1.04 -> 0.74 %, one aisle 1.52 -> 1.19 %), at 5 iterations a stop 0.65 s for 0.05 %; at
//   1,000 8 iterations a stop cost 1.5-2.5 s for 1.65 -> 1.43 % (20 a stop: 1.21 %, 6-7 s), and
//   without the trees' cuts the LP stays below the trees until 1.5-2 s a route. Fewer first arcs
//   (6 a stop: 10 % faster, the same bound; 4: infeasible until every arc comes in), the long-step
//   ratio test (no change) and Dantzig's pricing (slower) did not pay; neither did a dual ascent
//   on the degree prices alone over the trees' cuts (0.4 % below the trees at 1,000).
// Tried and left out, 1 January 2027 (routes proven of 16 per size, main -> tried): blossoms
// from minimum cuts of Gusfield's flows over the pairs' use (weights min(use, 1 - use), the
// cheapest odd teeth on each cut), at most 8 a solve when the combs find none, with the subtour
// flows run on stops grouped along the pairs used whole (a fifth of their time): uniform 150
// 7 -> 8, one aisle 60 14 -> 15, 80 13 -> 12, 120 12 -> 14, 150 4 -> 3, the others alike; mean
// gaps a little lower, the one-aisle batches' time up to 1.9 times, and the example's round
// trip no longer proven within its iterations. Blossoms only while the root's gap is beyond the
// branching's reach keep the example but prove no more (one aisle 80 13 -> 12, 120 12 -> 13,
// 150 4 -> 3); the grouped flows alone alike. The denser rows make every iteration dearer.
// Kicks for large batches, 1 January 2027, one core of the loaded shared machine, before (at
// most 2,500 kicks a route, 30 % of them raced for) and after (at most 7,500, the race held to
// 750, the walk costs' table 1 MiB instead of 4). Mean claimed gap of the round trip and of the
// open path, in per cent; time of one batch:
//                 before: round  open   ms      after: round  open   ms
//   uniform   1000         1.65   1.29   510           1.52   1.21   620
//             3000         3.56   2.97   490-540       2.53   2.28   720-820
//   one aisle 1000         1.74   1.35   480           1.48   1.15   600
//             3000         3.47   2.65   600-680       2.64   2.18   920-1010
//   300 positions unchanged. Mean route lengths over more batches (six of 3,000 positions per
//   kind, four uniform of 2,000, four of 1,000 per kind): round trips 0.95-0.98 % shorter at 3,000,
//   0.80 % at 2,000, 0.13-0.38 % at 1,000; open paths 0.57, 0.57 and 0.07-0.24 %. 10,000
//   kicks: 1.11-1.15 % and 0.64-0.72 % at 3,000, for twice the time of before on the one-aisle
//   batches. Whole run, 10,000 lines: 0.40-0.45 s -> 0.53-0.58 s (round trip 3,632 m -> 3,630 m,
//   the open path 3,628 m either way); the CLI 0.50-0.54 s -> 0.60-0.66 s.
// Tried and left out: stretches of at most 25 or 35 stops per kick (50 kept): whole runs 15 %
// faster but routes 0.1-0.15 % longer for the same kicks, nothing gained for the same time; a race
// of 0 or 300 kicks instead of 750, alike within the noise; a 4-way table of walk costs in the same
// 1 MiB, slower; skipping the Or-opt moves whose nearest new edge costs more than the two edges
// left, the same routes no faster.
// The LP's branching with arcs fixed by their reduced costs and pairs chosen by Driebeek's
// penalties, 1 January 2027, one core of the shared machine, before (fde11f5) and after; per
// batch: time, share proven, mean and worst gap; slowest batch in ms:
//   uniform    before: ms proven mean  worst slowest  after: ms proven mean  worst slowest
//     60               63   1.00  0.00  0.00     154         55   1.00  0.00  0.00      90
//     80              373   0.75  0.35  1.74    1870        297   0.75  0.35  1.74    1441
//     120             663   0.56  0.46  1.64    1535        490   0.62  0.44  1.64    1296
//     150             808   0.50  0.43  1.69    1429        798   0.50  0.43  1.69    1468
//   one aisle heavy
//     60              218   0.94  0.06  0.90     790        115   1.00  0.00  0.00     431
//     80              450   0.94  0.10  1.63    1128        268   0.94  0.10  1.63     878
//     120             477   0.88  0.05  0.44    2433        319   1.00  0.00  0.00    1320
//     150            1063   0.50  0.15  0.84    2008        771   0.69  0.13  0.84    1496
//   Routes proven at 60-150 positions: 97 -> 104 of 128; 20 and 40 all proven as before. Of the
//   68 routes whose root the search branches from, the hardest now need at most 4 times the work
//   (before more than 8): uniform 150 stays where it was, its roots 0.3-0.6 % below the route
//   needing 1.7-3.9 times the work. Tried and left out: the combs sought in the same round as the
//   subtour cuts (one route more, the time up by a third, the slowest batch 2.9 s); arcs fixed at
//   one by their reduced costs as well, the pair's children apart first, and a node's cut loop
//   left once a round lifts its bound by less than 2-15 % of its gap (none proves more).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "GeneratedBatch.h"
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

void CountRoutes(benchmark::State& state, const ShortestRoutes& routes) {
  state.counters["open_m"] = routes.open.lengthExactM;
  state.counters["round_m"] = routes.roundTrip.lengthExactM;
  state.counters["open_gap_pct"] = routes.open.gapPct.value_or(-1);
  state.counters["round_gap_pct"] = routes.roundTrip.gapPct.value_or(-1);
  state.counters["exact"] = routes.open.exact ? 1 : 0;
}

// The CLI's default run on a generated batch (bench/make-batch LINES ORDERS SEED), its import
// from a table in memory included: import, route and effort, order savings, both shortest routes.
void BM_WholeRun(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const int orders = static_cast<int>(state.range(1));
  const trasor::CellTable table =
      trasor::bench::GeneratedBatch(static_cast<std::uint64_t>(state.range(2)))
          .Lines(lines, orders);
  ShortestRoutes routes;
  int positions = 0;
  for (auto _ : state) {
    trasor::TPlanner planner([] { return 0.0; });
    planner.LoadBatch(table);
    planner.ComputeRoute();
    planner.BatchEffort({});
    planner.RankOrders({});
    routes = planner.ComputeShortestRoute({});
    positions = planner.Positions().Count();
    benchmark::DoNotOptimize(routes);
  }
  state.counters["positions"] = positions;
  CountRoutes(state, routes);
}
BENCHMARK(BM_WholeRun)->Args({10000, 1000, 1})->Args({3000, 300, 2})->Unit(benchmark::kMillisecond);

// Graph, walks and both routes for one batch, from the positions to the result.
void BM_FindShortestRoutes(benchmark::State& state) {
  const TSeznamm map = ShortestTestMap();
  const int size = static_cast<int>(state.range(0));
  const int highestSlot = static_cast<int>(state.range(1));
  const std::vector<std::string> batch =
      RandomBatch(kBenchSeed + static_cast<std::uint64_t>(size), size, highestSlot);
  const PlannedRoute planned = PlanWithTheRouteCommand(batch);
  ShortestRoutes routes;
  for (auto _ : state) {
    routes = FindShortestRoutes(map, batch, planned);
    benchmark::DoNotOptimize(routes);
  }
  CountRoutes(state, routes);
}
BENCHMARK(BM_FindShortestRoutes)
    ->Args({13, 5})
    ->Args({16, 5})
    ->Args({16, 9})  // exact over every slot
    ->Args({17, 5})
    ->Args({50, 5})
    ->Args({100, 5})
    ->Args({300, 5})
    ->Unit(benchmark::kMillisecond);

double Gap(double longer, double shorter) {
  return shorter > 0 ? (longer / shorter - 1) * 100 : 0;
}

// The default search against the same search with 50 times the work, on batches of 300
// positions: mean and largest excess of the default in per cent, and the largest gap that the
// default's lower bounds prove.
void BM_SearchAgainst50TimesTheWork(benchmark::State& state) {
  const TSeznamm map = ShortestTestMap();
  const int size = static_cast<int>(state.range(0));
  const int batches = static_cast<int>(state.range(1));
  double meanGap = 0;
  double worstGap = 0;
  double worstProven = 0;
  for (auto _ : state) {
    meanGap = worstGap = worstProven = 0;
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
      worstProven = std::max({worstProven, static_cast<double>(normal.open.gapPct.value_or(100)),
                              static_cast<double>(normal.roundTrip.gapPct.value_or(100))});
    }
  }
  state.counters["mean_gap_pct"] = meanGap;
  state.counters["worst_gap_pct"] = worstGap;
  state.counters["worst_proven_gap_pct"] = worstProven;
}
BENCHMARK(BM_SearchAgainst50TimesTheWork)->Args({300, 8})->Iterations(1)->Unit(benchmark::kSecond);

// A batch mostly in one aisle (four in five positions, every slot), the rest anywhere with the
// cross rows now and then: the kind whose bounds were weakest.
std::vector<std::string> OneAisleHeavyBatch(std::uint64_t seed, int size) {
  const int aisle = trasor::testing::BatchRandom(seed).Between(1, 7);
  // One aisle holds about 1,500 places: beyond 1,250 positions it gives 1,000 of them.
  const int inTheAisle = std::min(size * 4 / 5, 1000);
  std::vector<std::string> batch = trasor::testing::OneAisleBatch(seed, inTheAisle, aisle, 1, 9);
  for (const std::string& pozice : RandomBatch(seed ^ 0xA15EULL, size)) {
    if (static_cast<int>(batch.size()) == size)
      break;
    if (std::find(batch.begin(), batch.end(), pozice) == batch.end())
      batch.push_back(pozice);
  }
  return batch;
}

// The benchmark set of the proof: seeded batches of one size, uniform (kind 0) or one-aisle-heavy
// (kind 1), each at the default effort. Per size: mean time per batch, the share of routes proven
// the shortest, the mean and largest gap claimed (both routes of every batch), the time of the
// slowest batch, and the mean length of each route (a claimed gap also moves with its bound).
void BM_ProofSet(benchmark::State& state) {
  const TSeznamm map = ShortestTestMap();
  const int size = static_cast<int>(state.range(0));
  const bool oneAisle = state.range(1) != 0;
  const int batches = static_cast<int>(state.range(2));
  std::vector<std::vector<std::string>> set;
  std::vector<PlannedRoute> planned;
  for (int b = 0; b < batches; ++b) {
    const std::uint64_t seed = kBenchSeed * 11 + static_cast<std::uint64_t>(size * 100 + b);
    set.push_back(oneAisle ? OneAisleHeavyBatch(seed, size) : RandomBatch(seed, size));
    planned.push_back(PlanWithTheRouteCommand(set.back()));
  }
  double proven = 0;
  double meanGap = 0;
  double worstGap = 0;
  double worstRoundGap = 0;
  double meanRoundGap = 0;
  double meanOpenGap = 0;
  double worstOpenGap = 0;
  double slowestMs = 0;
  double meanRoundM = 0;
  double meanOpenM = 0;
  for (auto _ : state) {
    proven = meanGap = worstGap = worstRoundGap = meanRoundGap = meanOpenGap = worstOpenGap = 0;
    meanRoundM = meanOpenM = 0;
    slowestMs = 0;
    for (int b = 0; b < batches; ++b) {
      const auto began = std::chrono::steady_clock::now();
      const ShortestRoutes routes = FindShortestRoutes(map, set[static_cast<std::size_t>(b)],
                                                       planned[static_cast<std::size_t>(b)]);
      slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - began)
                                          .count());
      for (const trasor::ShortestPath* path : {&routes.open, &routes.roundTrip}) {
        const double gap = path->gapPct.value_or(100);
        proven += path->exact ? 0.5 / batches : 0;
        meanGap += gap / (2 * batches);
        worstGap = std::max(worstGap, gap);
      }
      const double roundGap = routes.roundTrip.gapPct.value_or(100);
      const double openGap = routes.open.gapPct.value_or(100);
      worstRoundGap = std::max(worstRoundGap, roundGap);
      worstOpenGap = std::max(worstOpenGap, openGap);
      meanRoundGap += roundGap / batches;
      meanOpenGap += openGap / batches;
      meanRoundM += routes.roundTrip.lengthExactM / batches;
      meanOpenM += routes.open.lengthExactM / batches;
    }
  }
  state.counters["batches"] = batches;  // the time is that of all of them
  state.counters["proven_share"] = proven;
  state.counters["mean_gap_pct"] = meanGap;
  state.counters["worst_gap_pct"] = worstGap;
  state.counters["worst_round_gap_pct"] = worstRoundGap;
  state.counters["mean_round_gap_pct"] = meanRoundGap;
  state.counters["mean_open_gap_pct"] = meanOpenGap;
  state.counters["worst_open_gap_pct"] = worstOpenGap;
  state.counters["slowest_batch_ms"] = slowestMs;
  state.counters["mean_round_m"] = meanRoundM;
  state.counters["mean_open_m"] = meanOpenM;
}
BENCHMARK(BM_ProofSet)
    ->ArgsProduct({{20, 40, 60, 80, 120, 150}, {0, 1}, {8}})
    ->Args({300, 0, 4})
    ->Args({300, 1, 4})
    ->Args({450, 0, 2})
    ->Args({450, 1, 2})
    ->Args({1000, 0, 2})
    ->Args({1000, 1, 2})
    ->Args({3000, 0, 1})
    ->Args({3000, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The work of an effort unit by batch size: one seeded batch at the given effort.
void BM_Effort(benchmark::State& state) {
  const TSeznamm map = ShortestTestMap();
  const int size = static_cast<int>(state.range(0));
  const std::vector<std::string> batch =
      RandomBatch(kBenchSeed * 13 + static_cast<std::uint64_t>(size), size);
  const PlannedRoute planned = PlanWithTheRouteCommand(batch);
  ShortestSearchSettings settings;
  settings.effort = static_cast<int>(state.range(1));
  ShortestRoutes routes;
  for (auto _ : state) {
    routes = FindShortestRoutes(map, batch, planned, settings);
    benchmark::DoNotOptimize(routes);
  }
  CountRoutes(state, routes);
}
BENCHMARK(BM_Effort)
    ->ArgsProduct({{20, 40, 80}, {1, 10, 50}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The order savings of "Hodnota objednávek" for many orders: one line each at positions that
// orders share, ranked anew each time.
void BM_RankOrders(benchmark::State& state) {
  const int orders = static_cast<int>(state.range(0));
  const trasor::CellTable table = trasor::bench::GeneratedBatch(3).Lines(orders, orders);
  trasor::TPlanner planner([] { return 0.0; });
  planner.LoadBatch(table);
  planner.ComputeRoute();
  planner.BatchEffort({});
  for (auto _ : state) {
    planner.Orders().Clear();
    planner.RankOrders({});
    benchmark::DoNotOptimize(planner.Orders().Count());
  }
  state.counters["orders"] = planner.Orders().Count();
}
BENCHMARK(BM_RankOrders)->Arg(20000)->Unit(benchmark::kMillisecond);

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
