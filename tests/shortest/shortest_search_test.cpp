#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "shortest/HeldKarp.h"
#include "shortest/SShapeOrder.h"
#include "shortest/ShortestRouteFinder.h"
#include "shortest/ShortestTestSupport.h"
#include "shortest/StartTours.h"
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
