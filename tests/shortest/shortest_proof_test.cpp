#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "shortest/HeldKarp.h"
#include "shortest/ShortestRouteFinder.h"
#include "shortest/ShortestTestSupport.h"
#include "shortest/TourCosts.h"
#include "shortest/TourProof.h"

namespace trasor {
namespace {

using testing::OracleCosts;
using testing::RandomBatch;
using testing::ShortestTestMap;
using testing::SlotChangingBatch;

#ifdef TRASOR_SANITIZED
constexpr int kOracleBatches = 6;
#else
constexpr int kOracleBatches = 40;
#endif
constexpr long long kAmpleWork = 4'000'000'000;

double OpenLength(const TourCosts& costs, const std::vector<int>& tour) {
  return TourLength(OpenPathCosts(costs), tour);
}

// The stops in number order: a poor route to start from, so that the proof has to find the
// optimum, not only confirm it.
std::vector<int> NumberOrder(const TourCosts& costs) {
  std::vector<int> tour(static_cast<std::size_t>(costs.Stops()));
  std::iota(tour.begin(), tour.end(), 0);
  return tour;
}

// Against Held-Karp over the walks with end places at every slot: from a poor route, the proof
// finds the optimum of both kinds and says it is proven; its bound is the optimum itself. The
// batches are uniform ones and ones that change slots in one aisle (asymmetric walks).
TEST(TourProof, FindsAndProvesTheOptimum) {
  const TSeznamm map = ShortestTestMap();
  for (int seed = 1; seed <= kOracleBatches; ++seed) {
    const int size = 5 + seed % 9;
    const std::vector<std::string> batch =
        seed % 3 == 0 ? SlotChangingBatch(static_cast<std::uint64_t>(seed), size)
                      : RandomBatch(static_cast<std::uint64_t>(700 + seed), size, 9);
    SCOPED_TRACE(batch.front() + " ... (" + std::to_string(size) + " positions)");
    const TourCosts costs = OracleCosts(map, batch);
    const ExactTours exact = SolveHeldKarp(costs);
    const std::vector<int> start = NumberOrder(costs);
    for (const bool openPath : {false, true}) {
      ProofOptions options;
      options.openPath = openPath;
      options.work = kAmpleWork;
      const double startMetres = openPath ? OpenLength(costs, start) : TourLength(costs, start);
      const ProofResult proof = ProveShortestTour(costs, start, startMetres, options);
      const double optimum = openPath ? exact.openMetres : exact.roundTripMetres;
      ASSERT_TRUE(proof.proven) << (openPath ? "open" : "round trip");
      EXPECT_NEAR(proof.metres, optimum, 1e-6);
      EXPECT_NEAR(openPath ? OpenLength(costs, proof.tour) : TourLength(costs, proof.tour),
                  proof.metres, 1e-9);
      EXPECT_DOUBLE_EQ(proof.lowerBound, proof.metres);
    }
  }
}

// Without work for branching the proof gives its root bound: never above the optimum, and a
// route no longer than the one it was given.
TEST(TourProof, TheRootBoundIsSound) {
  const TSeznamm map = ShortestTestMap();
  for (int seed = 1; seed <= kOracleBatches; ++seed) {
    const int size = 6 + seed % 8;
    const std::vector<std::string> batch =
        seed % 2 == 0 ? SlotChangingBatch(static_cast<std::uint64_t>(40 + seed), size)
                      : RandomBatch(static_cast<std::uint64_t>(900 + seed), size, 9);
    const TourCosts costs = OracleCosts(map, batch);
    const ExactTours exact = SolveHeldKarp(costs);
    const std::vector<int> start = NumberOrder(costs);
    for (const bool openPath : {false, true}) {
      ProofOptions options;
      options.openPath = openPath;
      const double startMetres = openPath ? OpenLength(costs, start) : TourLength(costs, start);
      const ProofResult proof = ProveShortestTour(costs, start, startMetres, options);
      const double optimum = openPath ? exact.openMetres : exact.roundTripMetres;
      EXPECT_LE(proof.lowerBound, optimum + 1e-9) << seed;
      EXPECT_LE(proof.metres, startMetres) << seed;
      if (proof.proven) {
        EXPECT_NEAR(proof.metres, optimum, 1e-6) << seed;
      }
    }
  }
}

// Batches beyond the exact solver's reach where the optimum is known by construction: the
// positions of one rack face of one aisle, met in section order on the way in.
TEST(ShortestRoutes, ProvesRoutesAlongOneRackFace) {
  const TSeznamm map = ShortestTestMap();
  std::vector<std::string> batch;
  for (int section = 1; section <= 24; ++section)
    batch.push_back("13-" + testing::TwoDigits(section) + "-01a");
  const ShortestRoutes routes = FindShortestRoutes(map, batch, {});
  EXPECT_TRUE(routes.open.exact);
  EXPECT_TRUE(routes.roundTrip.exact);
  EXPECT_EQ(routes.open.gapPct, 0.0f);
  EXPECT_EQ(routes.roundTrip.gapPct, 0.0f);
}

// Asked for the round trip alone, the search gives the very round trip it gives beside the open
// path - stop for stop, the same length and proof - and a bound no lower; the open path stays
// empty. The table holds batches the proof settles (the open path is then skipped) and ones it
// leaves open at effort 0 or by their size, where the open path's bound still counts.
TEST(ShortestRoundTrip, AloneIsTheRoundTripOfBothRoutes) {
  const TSeznamm map = ShortestTestMap();
  struct Case {
    std::uint64_t seed;
    int positions;
    int effort;
  };
  const Case cases[] = {{3, 12, 1},  {5, 24, 1},   {7, 45, 1},  {9, 45, 0},
                        {11, 90, 1}, {13, 150, 0}, {17, 230, 1}};
  for (const Case& c : cases) {
    const std::vector<std::string> batch = RandomBatch(c.seed, c.positions, 9);
    SCOPED_TRACE(std::to_string(c.positions) + " positions, effort " + std::to_string(c.effort));
    const PlannedRoute planned = testing::PlanWithTheRouteCommand(batch);
    ShortestSearchSettings both;
    both.effort = c.effort;
    ShortestSearchSettings alone = both;
    alone.openPath = false;
    const ShortestRoutes full = FindShortestRoutes(map, batch, planned, both);
    const ShortestRoutes trip = FindShortestRoutes(map, batch, planned, alone);
    ASSERT_EQ(trip.roundTrip.stops.size(), full.roundTrip.stops.size());
    for (std::size_t i = 0; i < full.roundTrip.stops.size(); ++i) {
      EXPECT_EQ(trip.roundTrip.stops[i].pozice, full.roundTrip.stops[i].pozice) << i;
      EXPECT_EQ(trip.roundTrip.stops[i].batchPosition, full.roundTrip.stops[i].batchPosition) << i;
    }
    EXPECT_EQ(trip.roundTrip.lengthExactM, full.roundTrip.lengthExactM);
    EXPECT_EQ(trip.roundTrip.lengthM, full.roundTrip.lengthM);
    EXPECT_EQ(trip.roundTrip.exact, full.roundTrip.exact);
    ASSERT_TRUE(trip.roundTrip.lowerBoundM && full.roundTrip.lowerBoundM);
    EXPECT_GE(*trip.roundTrip.lowerBoundM, *full.roundTrip.lowerBoundM);
    EXPECT_LE(*trip.roundTrip.gapPct, *full.roundTrip.gapPct);
    EXPECT_TRUE(trip.open.stops.empty());
    EXPECT_EQ(trip.notOnRoute, full.notOnRoute);
  }
}

}  // namespace
}  // namespace trasor
