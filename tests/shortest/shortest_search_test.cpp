#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "shortest/HeldKarp.h"
#include "shortest/LayoutNeighbours.h"
#include "shortest/LayoutStart.h"
#include "shortest/NeighbourLists.h"
#include "shortest/OneTreeBound.h"
#include "shortest/SShapeOrder.h"
#include "shortest/ShortestRouteFinder.h"
#include "shortest/ShortestTestSupport.h"
#include "shortest/StartTours.h"
#include "shortest/TourArray.h"
#include "shortest/TourCosts.h"
#include "shortest/TourLocalSearch.h"

namespace trasor {
namespace {

using testing::BatchRandom;
using testing::CostsOf;
using testing::PlanWithTheRouteCommand;
using testing::RandomBatch;
using testing::ShortestTestMap;

#ifdef TRASOR_SANITIZED
constexpr int kArbitraryTours = 8;
#else
constexpr int kArbitraryTours = 30;
#endif

// Costs with no structure at all: asymmetric, and without the triangle inequality.
TourCosts ArbitraryCosts(std::uint64_t seed, int stops) {
  BatchRandom random(seed);
  TourCosts costs(stops);
  for (int i = 0; i < stops; ++i) {
    for (int j = 0; j < stops; ++j)
      costs.Set(i, j, i == j ? 0 : random.Between(1, 1000));
  }
  return costs;
}

// The array tour keeps its cached edges, its length and the cost of walking a stretch backwards
// right through rotations and reversals, and its journal takes every change back.
TEST(TourArray, KeepsItsCachesAndUndoesWhatItJournals) {
  const int n = 150;  // blocks of 64: changes cross block borders
  const TourCosts costs = ArbitraryCosts(5, n);
  std::vector<int> start(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    start[static_cast<std::size_t>(i)] = i;
  TourArray tour(costs, start);
  BatchRandom random(17);
  const auto check = [&]() {
    const std::vector<int>& order = tour.Order();
    ASSERT_NEAR(tour.Length(), TourLength(costs, order), 1e-6);
    for (int p = 0; p < n; ++p) {
      ASSERT_EQ(tour.PositionOf(order[static_cast<std::size_t>(p)]), p);
      ASSERT_EQ(tour.Forward(p), costs(tour.At(p), tour.At(p + 1)));
    }
    const int i = random.Between(0, n - 2);
    const int j = random.Between(i, n - 1);
    double extra = 0;
    for (int p = i; p < j; ++p)
      extra += costs(tour.At(p + 1), tour.At(p)) - costs(tour.At(p), tour.At(p + 1));
    ASSERT_NEAR(tour.ReversalExtra(i, j), extra, 1e-6);
  };
  const auto change = [&]() {
    if (random.Between(0, 1) == 0) {
      const int i = random.Between(1, n - 2);
      tour.Reverse(i, random.Between(i + 1, n - 1));
    } else {
      const int first = random.Between(1, n - 2);
      const int middle = random.Between(first + 1, n - 1);
      tour.Rotate(first, middle, random.Between(middle + 1, n));
    }
  };
  for (int round = 0; round < 40; ++round) {
    change();
    check();
    const std::vector<int> before = tour.Order();
    const double length = tour.Length();
    tour.BeginJournal();
    for (int k = 0; k < 5; ++k)
      change();
    tour.Undo();
    ASSERT_EQ(tour.Order(), before);
    ASSERT_NEAR(tour.Length(), length, 1e-6);
    check();
  }
}

// The bound holds for any costs, also when the lists are short and their reach stands in for most
// edges: never above the optimum, round trip and open path, symmetric costs or not.
TEST(OneTreeLowerBound, NeverAboveTheOptimumWithShortLists) {
  for (int seed = 1; seed <= kArbitraryTours; ++seed) {
    const int stops = 6 + seed % 8;
    TourCosts costs = ArbitraryCosts(static_cast<std::uint64_t>(seed), stops);
    if (seed % 2 == 0) {  // symmetric, the case the bound is made for
      for (int i = 0; i < stops; ++i) {
        for (int j = 0; j < i; ++j)
          costs.Set(i, j, costs(j, i));
      }
    }
    const ExactTours exact = SolveHeldKarp(costs);
    for (const int neighbours : {1, 2, 4}) {
      const NeighbourLists lists = NearestNeighbours(costs, neighbours);
      for (const bool openPath : {false, true}) {
        BoundOptions options;
        options.openPath = openPath;
        options.upperBound = openPath ? exact.openMetres : exact.roundTripMetres;
        options.steps = 200;
        const LowerBound bound = OneTreeLowerBound(costs, lists, options);
        EXPECT_LE(bound.metres, options.upperBound + 1e-6)
            << "seed " << seed << ", " << neighbours << " neighbours, open " << openPath;
        EXPECT_GT(bound.metres, 0);
      }
    }
  }
}

// A rack row full of places at slots 1 and 2 is walked lane by lane: out along slot 1 and back
// along slot 2, 86 place steps of 0,93 m each way, from and to the row's end at the start's side
// (05-29, 43.6 m through the map, 1 m more at slot 2). At the far end 05-01 is a map place, so the
// slot changes there at 1 m: 43.6 + 79.98 + 1 + 79.98 + 44.6 = 249.16 m. A sweep, every place at
// both slots in turn, would pay a slot step at each of the 29 x 3 places.
TEST(AisleByAisleTour, WalksAFullRowLaneByLane) {
  const TSeznamm map = ShortestTestMap();
  std::vector<std::string> batch;
  for (int section = 1; section <= 29; ++section) {
    for (const char* slot : {"01", "02"}) {
      for (const char level : {'a', 'b', 'c'})
        batch.push_back("05-" + testing::TwoDigits(section) + "-" + slot + level);
    }
  }
  const RoutingGraph graph(map, batch);
  const WalkDistances walks(graph);
  std::vector<int> vertices{graph.StartVertex()};
  for (const std::string& pozice : batch)
    vertices.push_back(graph.IndexOf(pozice));
  const WalkCosts costs(walks, vertices);
  const NeighbourLists lists = NearestNeighboursOnLayout(costs, kSearchNeighbours);
  const std::vector<int> tour = AisleByAisleTour(costs, lists, true);
  CheckTour(costs, tour);
  EXPECT_NEAR(TourLength(costs, tour), 249.16, 0.01);
  const ShortestRoutes routes = FindShortestRoutes(map, batch, {});
  EXPECT_LE(routes.roundTrip.lengthExactM, 249.16 + 0.01);
}

TEST(TourLocalSearch, FindsTheOptimumOfArbitraryCostsOnShortTours) {
  for (int seed = 1; seed <= kArbitraryTours; ++seed) {
    const int stops = 5 + seed % 9;
    const TourCosts costs = ArbitraryCosts(static_cast<std::uint64_t>(seed), stops);
    const ExactTours exact = SolveHeldKarp(costs);
    TourSearchOptions options;
    options.kicks = 300;
    options.seed = static_cast<std::uint64_t>(seed);
    const FoundTour round = SearchShortestTour(costs, {NearestNeighbourTour(costs)}, options);
    EXPECT_DOUBLE_EQ(round.metres, exact.roundTripMetres) << "seed " << seed;
    EXPECT_DOUBLE_EQ(TourLength(costs, round.tour), round.metres) << "seed " << seed;
    const TourCosts openCosts = OpenPathCosts(costs);
    const FoundTour open =
        SearchShortestTour(openCosts, {NearestNeighbourTour(openCosts)}, options);
    EXPECT_DOUBLE_EQ(open.metres, exact.openMetres) << "seed " << seed;
  }
}

TEST(TourLocalSearch, IsNeverLongerThanItsBestStartAndRepeatsItself) {
  const TourCosts costs = ArbitraryCosts(99, 120);
  std::vector<int> identity(120);
  for (int i = 0; i < 120; ++i)
    identity[static_cast<std::size_t>(i)] = i;
  const std::vector<int> nearest = NearestNeighbourTour(costs);
  TourSearchOptions options;
  options.kicks = 50;
  options.seed = 7;
  const FoundTour found = SearchShortestTour(costs, {identity, nearest}, options);
  EXPECT_LE(found.metres, TourLength(costs, nearest));
  EXPECT_LE(found.metres, TourLength(costs, identity));
  EXPECT_EQ(SearchShortestTour(costs, {identity, nearest}, options).tour, found.tour);
}

// Once the race is capped, a search with more kicks runs the same race and the same kicks of
// its winner as one with fewer, then goes on: more kicks never give a longer tour. (Without the
// cap each of these costs has a count of kicks whose wider race leads into a longer valley.)
TEST(TourLocalSearch, KicksBeyondACappedRaceOnlyGoOnFromItsWinner) {
  for (const std::uint64_t costSeed : {1, 4, 11}) {
    const TourCosts costs = ArbitraryCosts(costSeed, 150);
    std::vector<int> identity(150);
    for (int i = 0; i < 150; ++i)
      identity[static_cast<std::size_t>(i)] = i;
    std::vector<int> backwards = identity;
    std::reverse(backwards.begin() + 1, backwards.end());
    const std::vector<std::vector<int>> starts{identity, NearestNeighbourTour(costs), backwards};
    TourSearchOptions options;
    options.seed = 11;
    options.mostRaceKicks = 60;
    double previous = std::numeric_limits<double>::infinity();
    for (const long long kicks : {200, 300, 700, 1500}) {
      options.kicks = kicks;
      const FoundTour found = SearchShortestTour(costs, starts, options);
      EXPECT_DOUBLE_EQ(TourLength(costs, found.tour), found.metres);
      EXPECT_LE(found.metres, previous) << "costs " << costSeed << ", " << kicks << " kicks";
      previous = found.metres;
    }
  }
}

TEST(TourLocalSearch, RefusesWhatIsNoTour) {
  const TourCosts costs = ArbitraryCosts(1, 5);
  EXPECT_THROW(SearchShortestTour(costs, {}, {}), InternalError);
  EXPECT_THROW(SearchShortestTour(costs, {{0, 1, 2, 3}}, {}), InternalError);
  EXPECT_THROW(SearchShortestTour(costs, {{1, 0, 2, 3, 4}}, {}), InternalError);
  EXPECT_THROW(SearchShortestTour(costs, {{0, 1, 1, 3, 4}}, {}), InternalError);
}

TEST(StartTours, CheapestInsertionCompletesAPartialTour) {
  TourCosts costs(4);
  // A line 0 - 1 - 2 - 3 with unit steps, the same both ways.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j)
      costs.Set(i, j, std::abs(i - j));
  }
  EXPECT_EQ(CompleteByCheapestInsertion(costs, {0, 3}), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(NearestNeighbourTour(costs), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_THROW(CompleteByCheapestInsertion(costs, {1, 0}), InternalError);
}

TEST(SShapeOrder, WalksTheAislesFromTheStartOutwardsAlternatingSides) {
  const std::vector<std::string> order = SShapeOrder(
      ShortestTestMap(),
      {"02-20-01a", "22-05-01a", "22-25-01c", "19-10-01b", "13-03-01a", "14-25-01b", "08-05-01a"});
  // Aisle 7 first, from the start's side (small X: 22-01, 19-26) outwards; then aisle 4 back
  // from the far side; aisle 1 last, outwards again. The cross row place is left to insertion.
  EXPECT_EQ(order, (std::vector<std::string>{"22-05-01a", "19-10-01b", "22-25-01c", "13-03-01a",
                                             "14-25-01b", "02-20-01a"}));
}

// The search starts from the planner's own order and from the S-shape order, so the routes it
// finds are never longer than those orders walked the shortest way.
TEST(ShortestRoutes, NeverLongerThanThePlannersOrderOrTheSShape) {
  const TSeznamm map = ShortestTestMap();
  for (const int size : {40, 90}) {
    SCOPED_TRACE("size " + std::to_string(size));
    std::vector<std::string> batch = RandomBatch(static_cast<std::uint64_t>(300 + size), size);
    const PlannedRoute planned = PlanWithTheRouteCommand(batch);
    ShortestSearchSettings quick;
    quick.kicks = 1;
    const ShortestRoutes routes = FindShortestRoutes(map, batch, planned, quick);

    std::sort(batch.begin(), batch.end());
    const RoutingGraph graph(map, batch);
    const TourCosts costs = CostsOf(graph, batch);
    const auto tourOf = [&](const std::vector<std::string>& order) {
      std::vector<int> partial{0};
      for (const std::string& pozice : order) {
        const auto at = std::find(batch.begin(), batch.end(), pozice);
        const int stop = static_cast<int>(at - batch.begin()) + 1;
        if (at != batch.end() && std::find(partial.begin(), partial.end(), stop) == partial.end())
          partial.push_back(stop);
      }
      return CompleteByCheapestInsertion(costs, partial);
    };
    for (const std::vector<int>& start : {tourOf(planned.nodes), tourOf(SShapeOrder(map, batch))}) {
      EXPECT_LE(routes.roundTrip.lengthExactM, TourLength(costs, start) + 1e-3);
      EXPECT_LE(routes.open.lengthExactM, TourLength(OpenPathCosts(costs), start) + 1e-3);
    }
  }
}

}  // namespace
}  // namespace trasor
