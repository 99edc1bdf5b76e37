#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "shortest/CentimetreFloor.h"
#include "shortest/DirectedLpBound.h"
#include "shortest/HeldKarp.h"
#include "shortest/NeighbourLists.h"
#include "shortest/OneTreeBound.h"
#include "shortest/ShortestRouteFinder.h"
#include "shortest/ShortestTestSupport.h"
#include "shortest/StartTours.h"
#include "shortest/TourCosts.h"
#include "shortest/TourLocalSearch.h"
#include "shortest/TourProof.h"

namespace trasor {
namespace {

using testing::BatchRandom;
using testing::OracleCosts;
using testing::RandomBatch;
using testing::ShortestTestMap;
using testing::SlotChangingBatch;

#ifdef TRASOR_SANITIZED
constexpr int kOracleBatches = 6;
#else
constexpr int kOracleBatches = 40;
#endif
constexpr long long kAmpleIterations = 1'000'000;

// Against Held-Karp over the walks with end places at every slot, uniform batches and ones that
// change slots in one aisle: the LP's bound, lifted to the centimetre too, is never above the
// optimum of either kind; an LP that is itself a route is the optimum.
TEST(DirectedLpBound, NeverAboveTheOptimum) {
  const TSeznamm map = ShortestTestMap();
  for (int seed = 1; seed <= kOracleBatches; ++seed) {
    const int size = 4 + seed % 10;
    const std::vector<std::string> batch =
        seed % 3 == 0 ? SlotChangingBatch(static_cast<std::uint64_t>(300 + seed), size)
                      : RandomBatch(static_cast<std::uint64_t>(1300 + seed), size, 9);
    SCOPED_TRACE(batch.front() + " ... (" + std::to_string(size) + " positions)");
    const TourCosts roundTrip = OracleCosts(map, batch);
    const ExactTours exact = SolveHeldKarp(roundTrip);
    for (const bool openPath : {false, true}) {
      const TourCosts costs = openPath ? OpenPathCosts(roundTrip) : roundTrip;
      const double optimum = openPath ? exact.openMetres : exact.roundTripMetres;
      const DirectedLpResult lp = DirectedLpBound(costs, kAmpleIterations);
      ASSERT_TRUE(lp.converged);
      EXPECT_LE(lp.lowerBound, optimum);
      EXPECT_GT(lp.lowerBound, 0.9 * optimum);  // an LP was solved, not a bound of nothing
      const CentimetreFloor floor(costs, lp.lowerBound);
      EXPECT_LE(floor.Metres(), optimum);
      if (!lp.tour.empty()) {
        EXPECT_NEAR(TourLength(costs, lp.tour), optimum, 1e-6);
        EXPECT_TRUE(floor.Reaches(optimum));
      }
    }
  }
}

// Given a route to beat a little longer than the optimum, the LP's search finds the optimum of
// both kinds and says it is proven; given the optimum itself, it proves that, cutting off every
// branch whose bound reaches it.
TEST(DirectedLpBound, BranchesToTheOptimum) {
  const TSeznamm map = ShortestTestMap();
  for (int seed = 1; seed <= kOracleBatches; ++seed) {
    const int size = 5 + seed % 9;
    const std::vector<std::string> batch =
        seed % 3 == 0 ? SlotChangingBatch(static_cast<std::uint64_t>(500 + seed), size)
                      : RandomBatch(static_cast<std::uint64_t>(1700 + seed), size, 9);
    SCOPED_TRACE(batch.front() + " ... (" + std::to_string(size) + " positions)");
    const TourCosts roundTrip = OracleCosts(map, batch);
    const ExactTours exact = SolveHeldKarp(roundTrip);
    for (const bool openPath : {false, true}) {
      for (const double above : {1.003, 1.0}) {
        const TourCosts costs = openPath ? OpenPathCosts(roundTrip) : roundTrip;
        const double start = (openPath ? exact.openMetres : exact.roundTripMetres) * above;
        const DirectedLpResult lp = DirectedLpBound(costs, kAmpleIterations, nullptr, start);
        ASSERT_TRUE(lp.proven) << (openPath ? "open" : "round trip") << " from " << above;
        const double found = lp.tour.empty() ? start : TourLength(costs, lp.tour);
        EXPECT_NEAR(found, openPath ? exact.openMetres : exact.roundTripMetres, 1e-6);
        if (!lp.tour.empty()) {
          EXPECT_DOUBLE_EQ(lp.tourMetres, found);
        }
      }
    }
  }
}

// Costs of no warehouse, whose LPs are seldom routes: stops at points of a plane, each arc the
// walk between them plus a detour of its own (so the two ways of a pair differ), in whole
// centimetres.
TourCosts DetourCosts(std::uint64_t seed, int stops) {
  testing::BatchRandom random(seed);
  std::vector<std::pair<int, int>> at;
  for (int v = 0; v < stops; ++v) {
    const int x = random.Between(0, 1500);
    at.emplace_back(x, random.Between(0, 1500));
  }
  TourCosts costs(stops);
  for (int i = 0; i < stops; ++i) {
    for (int j = 0; j < stops; ++j) {
      const int walk =
          std::abs(at[static_cast<std::size_t>(i)].first - at[static_cast<std::size_t>(j)].first) +
          std::abs(at[static_cast<std::size_t>(i)].second - at[static_cast<std::size_t>(j)].second);
      costs.Set(i, j, i == j ? 0 : (walk + random.Between(0, 300)) / 100.0);
    }
  }
  return costs;
}

// Against Held-Karp on such costs of 17 stops, from routes to beat at the optimum and above it:
// the search ends with the optimum, on the many whose root LP leaves it to the branching too,
// the arcs it fixes by their reduced costs and the pairs it splits by their penalties never
// cutting the optimum off.
TEST(DirectedLpBound, BranchesToTheOptimumOfDetours) {
  int branched = 0;
  for (int seed = 1; seed <= kOracleBatches; ++seed) {
    SCOPED_TRACE(seed);
    const TourCosts roundTrip = DetourCosts(static_cast<std::uint64_t>(seed), kHeldKarpLimit + 1);
    const ExactTours exact = SolveHeldKarp(roundTrip);
    for (const bool openPath : {false, true}) {
      const TourCosts costs = openPath ? OpenPathCosts(roundTrip) : roundTrip;
      const double optimum = openPath ? exact.openMetres : exact.roundTripMetres;
      for (const double above : {1.0, 1.004, 1.02}) {
        const DirectedLpResult lp =
            DirectedLpBound(costs, kAmpleIterations, nullptr, optimum * above);
        if (!lp.proven)
          continue;  // a root too far below for the branching
        const double found = lp.tour.empty() ? optimum * above : lp.tourMetres;
        EXPECT_NEAR(found, optimum, 1e-6)
            << (openPath ? "open" : "round trip") << " from " << above;
        branched += !CentimetreFloor(costs, lp.lowerBound).Reaches(optimum);
      }
    }
  }
  EXPECT_GE(branched, kOracleBatches);
}

// The sparse trees' bound on the costs, its steps steered by a searched route as the finder's are.
LowerBound TreeBound(const TourCosts& costs, bool openPath) {
  TourSearchOptions search;
  search.kicks = 8LL * costs.Stops();
  BoundOptions options;
  options.openPath = openPath;
  options.upperBound = SearchShortestTour(costs, {NearestNeighbourTour(costs)}, search).metres;
  options.steps = 400;
  return OneTreeLowerBound(costs, NearestNeighbours(costs, 12), options);
}

// The cuts that price a spanning tree under any penalties are subtour cuts: against Held-Karp,
// with the trees' own penalties, none, or uneven ones of either sign, the bound is never above the
// optimum, whether the LP is solved to its end or cut short after its first solve.
TEST(DirectedLpBound, TreeCutsKeepTheBoundSound) {
  const TSeznamm map = ShortestTestMap();
  for (int seed = 1; seed <= kOracleBatches; ++seed) {
    const int size = 5 + seed % 9;
    const std::vector<std::string> batch =
        seed % 3 == 0 ? SlotChangingBatch(static_cast<std::uint64_t>(900 + seed), size)
                      : RandomBatch(static_cast<std::uint64_t>(1900 + seed), size, 9);
    SCOPED_TRACE(batch.front() + " ... (" + std::to_string(size) + " positions)");
    const TourCosts roundTrip = OracleCosts(map, batch);
    const ExactTours exact = SolveHeldKarp(roundTrip);
    for (const bool openPath : {false, true}) {
      const TourCosts costs = openPath ? OpenPathCosts(roundTrip) : roundTrip;
      const double optimum = openPath ? exact.openMetres : exact.roundTripMetres;
      BatchRandom random(static_cast<std::uint64_t>(seed));
      std::vector<double> uneven(static_cast<std::size_t>(costs.Stops()));
      for (double& p : uneven)
        p = random.Between(-400, 400) / 100.0;
      const std::vector<std::pair<const char*, std::vector<double>>> penalties{
          {"the trees'", TreeBound(costs, openPath).penalties},
          {"none", std::vector<double>(static_cast<std::size_t>(costs.Stops()), 0.0)},
          {"uneven", uneven}};
      for (const auto& [name, pi] : penalties) {
        for (const long long limit : {kAmpleIterations, 3LL * costs.Stops()}) {
          const DirectedLpResult lp =
              DirectedLpBound(costs, limit, nullptr, std::numeric_limits<double>::infinity(), &pi);
          EXPECT_LE(lp.lowerBound, optimum) << name << (openPath ? ", open" : "") << ", " << limit;
          EXPECT_LE(CentimetreFloor(costs, lp.lowerBound).Metres(), optimum) << name;
        }
      }
    }
  }
}

// Cut short at the iterations per stop that batches beyond 400 positions get, the LP begun from
// the trees' cuts ends above the trees' bound and above the LP begun from the cheapest arcs alone,
// which on this round trip is still below the trees' bound (1,527.1 m against 1,530.4 m; begun
// from the trees' cuts, 1,545.1 m).
TEST(DirectedLpBound, TreeCutsLiftARootCutShort) {
  const TourCosts roundTrip = OracleCosts(ShortestTestMap(), RandomBatch(4501, 250));
  for (const bool openPath : {false, true}) {
    const TourCosts costs = openPath ? OpenPathCosts(roundTrip) : roundTrip;
    const LowerBound tree = TreeBound(costs, openPath);
    const long long limit = 8LL * costs.Stops();
    const DirectedLpResult alone = DirectedLpBound(costs, limit);
    const DirectedLpResult seeded = DirectedLpBound(
        costs, limit, nullptr, std::numeric_limits<double>::infinity(), &tree.penalties);
    EXPECT_GT(seeded.lowerBound, tree.metres) << (openPath ? "open" : "round trip");
    EXPECT_GT(seeded.lowerBound, alone.lowerBound) << (openPath ? "open" : "round trip");
  }
}

// The finder's routes of larger batches, priced under the oracle's walks (no longer than the
// finder's own): the LP's bound is never above them.
TEST(DirectedLpBound, NeverAboveTheSearchesRoutes) {
  const TSeznamm map = ShortestTestMap();
  for (const int size : {40, 90, 150}) {
    const std::vector<std::string> batch =
        RandomBatch(static_cast<std::uint64_t>(2100 + size), size);
    const TourCosts roundTrip = OracleCosts(map, batch);
    std::unordered_map<std::string, int> stopOf;
    for (std::size_t i = 0; i < batch.size(); ++i)
      stopOf.emplace(batch[i], static_cast<int>(i) + 1);
    ShortestSearchSettings settings;
    settings.prove = false;
    const ShortestRoutes routes = FindShortestRoutes(map, batch, {}, settings);
    for (const bool openPath : {false, true}) {
      std::vector<int> tour{0};
      for (const ShortestStop& stop : (openPath ? routes.open : routes.roundTrip).stops) {
        const auto found = stopOf.find(stop.pozice);
        if (stop.batchPosition && found != stopOf.end() &&
            std::find(tour.begin(), tour.end(), found->second) == tour.end())
          tour.push_back(found->second);
      }
      const TourCosts costs = openPath ? OpenPathCosts(roundTrip) : roundTrip;
      const DirectedLpResult lp = DirectedLpBound(costs, kAmpleIterations);
      EXPECT_LE(lp.lowerBound, TourLength(costs, tour)) << size << (openPath ? " open" : "");
      EXPECT_GT(lp.lowerBound, 0.9 * TourLength(costs, tour));
    }
  }
}

// The same costs give the same bound, route and work, on this thread or another.
TEST(DirectedLpBound, SameCostsSameAnswer) {
  const TourCosts costs = OracleCosts(ShortestTestMap(), RandomBatch(77, 70));
  const DirectedLpResult first = DirectedLpBound(costs, kAmpleIterations);
  DirectedLpResult other;
  std::thread([&] { other = DirectedLpBound(costs, kAmpleIterations); }).join();
  EXPECT_EQ(first.lowerBound, other.lowerBound);
  EXPECT_EQ(first.iterations, other.iterations);
  EXPECT_EQ(first.tour, other.tour);
  // A smaller allowance stops early with a bound that is still sound, just no higher.
  const DirectedLpResult cut = DirectedLpBound(costs, first.iterations / 2);
  EXPECT_LE(cut.iterations, first.iterations / 2);
  EXPECT_LE(cut.lowerBound, first.lowerBound);
}

// A batch of 60 whose route the 1-tree at the root leaves unproven (3.6 m short) while the
// directed LP with its cuts is the route itself: proven to the centimetre. (Listed, not drawn:
// the seeded batches are not the same under every compiler.)
TEST(DirectedLpBound, ProvesWhatTheOneTreeCannot) {
  const std::vector<std::string> batch{
      "11-01-01c", "01-01-05b", "05-21-05a", "05-20-05b", "13-14-01b", "02-04-01b", "02-28-01a",
      "13-18-05a", "15-03-05a", "05-24-04a", "01-19-02c", "12-27-05c", "19-08-04b", "15-09-01c",
      "16-13-01c", "16-09-05a", "01-10-01c", "15-28-05a", "15-04-02a", "16-25-05b", "18-19-03a",
      "12-01-03c", "17-15-03a", "01-23-04b", "03-29-02b", "10-02-01a", "05-17-02c", "15-08-01b",
      "17-29-01b", "03-24-01c", "17-14-04b", "04-27-01c", "11-01-01b", "01-22-05a", "16-07-04a",
      "14-01-01c", "03-21-02a", "15-17-05c", "05-15-04b", "16-26-01b", "15-11-01c", "01-04-04c",
      "03-29-04c", "03-13-03a", "14-23-05a", "05-15-01c", "17-05-01a", "15-28-02b", "19-09-02b",
      "07-03-01b", "02-20-05b", "13-26-02a", "16-17-02b", "13-20-01a", "03-02-04c", "02-17-03c",
      "05-02-02c", "07-01-01a", "13-29-05b", "15-06-04b"};
  const TourCosts costs = OracleCosts(ShortestTestMap(), batch);
  const DirectedLpResult lp = DirectedLpBound(costs, kAmpleIterations);
  ASSERT_FALSE(lp.tour.empty());
  const ProofResult root = ProveShortestTour(costs, lp.tour, lp.tourMetres, {});
  EXPECT_FALSE(root.proven);
  EXPECT_LT(root.lowerBound, lp.tourMetres - 1);
  EXPECT_TRUE(CentimetreFloor(costs, lp.lowerBound).Reaches(lp.tourMetres));
}

// A seeded round trip of 120 positions whose LP, with combs of pairs only, settles on cycles of
// halves chained through single stops at 1,096.15 m, 1.86 % below its shortest route known
// (1,116.87 m): the combs of sets through the handles' stops lift the root above it.
TEST(DirectedLpBound, CombsOfSetsLiftChainedHalfCycles) {
  const std::vector<std::string> batch = RandomBatch(20260101ULL * 11 + 120 * 100 + 4, 120);
  std::vector<std::string> sorted = batch;
  std::sort(sorted.begin(), sorted.end());
  const TourCosts costs = OracleCosts(ShortestTestMap(), sorted);
  const DirectedLpResult lp = DirectedLpBound(costs, kAmpleIterations);
  EXPECT_TRUE(lp.converged);
  EXPECT_GT(lp.lowerBound, 1097.5);
  EXPECT_LT(lp.lowerBound, 1116.87);
}

// Costs off the centimetre grid: the bound is not lifted, and proves only what it reaches.
TEST(CentimetreFloor, LiftsOnlyCostsInWholeCentimetres) {
  TourCosts grid(3);
  TourCosts off(3);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      grid.Set(i, j, i == j ? 0 : 1.25);
      off.Set(i, j, i == j ? 0 : 1.2537);
    }
  }
  const CentimetreFloor lifted(grid, 3.7461);
  EXPECT_NEAR(lifted.Metres(), 3.75, 1e-5);
  EXPECT_LE(lifted.Metres(), 3.75);
  EXPECT_TRUE(lifted.Reaches(3.75));
  EXPECT_FALSE(lifted.Reaches(3.76));
  const CentimetreFloor plain(off, 3.7461);
  EXPECT_EQ(plain.Metres(), 3.7461);
  EXPECT_FALSE(plain.Reaches(3.7611));
  EXPECT_TRUE(plain.Reaches(3.7461));
}

}  // namespace
}  // namespace trasor
