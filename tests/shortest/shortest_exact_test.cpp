#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "shortest/HeldKarp.h"
#include "shortest/RoutingGraph.h"
#include "shortest/ShortestRouteFinder.h"
#include "shortest/ShortestTestSupport.h"
#include "shortest/TourCosts.h"

namespace trasor {
namespace {

using testing::CostsOf;
using testing::OracleCosts;
using testing::RandomBatch;
using testing::ShortestTestMap;
using testing::SlotChangingBatch;

#ifdef TRASOR_SANITIZED
constexpr int kOracleBatches = 8;
constexpr int kLargestOracleBatch = 11;
#else
constexpr int kOracleBatches = 60;
constexpr int kLargestOracleBatch = kHeldKarpLimit;
#endif

struct BruteForce {
  double open = std::numeric_limits<double>::infinity();
  double roundTrip = std::numeric_limits<double>::infinity();
};

BruteForce OverAllOrders(const TourCosts& costs) {
  std::vector<int> order(static_cast<std::size_t>(costs.Stops() - 1));
  std::iota(order.begin(), order.end(), 1);
  BruteForce best;
  do {
    double metres = 0;
    int from = 0;
    for (const int stop : order) {
      metres += costs(from, stop);
      from = stop;
    }
    best.open = std::min(best.open, metres);
    best.roundTrip = std::min(best.roundTrip, metres + costs(from, 0));
  } while (std::next_permutation(order.begin(), order.end()));
  return best;
}

// Tiny batches: places across an aisle, rack row 22 at sections 28 and 29 (whose facing places
// fold back, so the walk there is not the same both ways), rack row 1 beside rack row 2, and
// boundary places of the cross rows.
const std::vector<std::vector<std::string>> kTinyBatches{
    {"05-03-02b", "12-20-01c", "05-10-01a"},
    {"22-28-01a", "22-29-02c", "19-25-01b", "19-02-03a"},
    {"01-10-01b", "02-07-01a", "01-30-02c", "02-25-01a", "08-05-01a"},
    {"13-20-01c", "14-05-02a", "03-15-01b", "04-20-03c", "10-03-02b", "07-05-01a"},
    {"22-28-03b", "22-29-01a", "19-26-02c", "17-14-01a", "18-02-02b", "16-27-05c", "11-01-02b"},
};

TEST(HeldKarp, EqualsBruteForceOverAllOrders) {
  const TSeznamm map = ShortestTestMap();
  for (const std::vector<std::string>& batch : kTinyBatches) {
    SCOPED_TRACE(batch.front() + " ... (" + std::to_string(batch.size()) + " positions)");
    const RoutingGraph graph(map, batch);
    const TourCosts costs = CostsOf(graph, batch);
    const BruteForce brute = OverAllOrders(costs);
    const ExactTours exact = SolveHeldKarp(costs);
    EXPECT_NEAR(exact.openMetres, brute.open, 1e-9);
    EXPECT_NEAR(exact.roundTripMetres, brute.roundTrip, 1e-9);
    // The orders it hands back walk exactly the lengths it claims.
    EXPECT_NEAR(TourLength(OpenPathCosts(costs), exact.open), exact.openMetres, 1e-9);
    EXPECT_NEAR(TourLength(costs, exact.roundTrip), exact.roundTripMetres, 1e-9);

    const ShortestRoutes routes = FindShortestRoutes(map, batch, {});
    EXPECT_TRUE(routes.open.exact);
    EXPECT_TRUE(routes.roundTrip.exact);
    EXPECT_NEAR(routes.open.lengthExactM, brute.open, 1e-3);
    EXPECT_NEAR(routes.roundTrip.lengthExactM, brute.roundTrip, 1e-3);
  }
}

TEST(HeldKarp, TheTinyBatchOfRow22IsAsymmetric) {
  const TSeznamm map = ShortestTestMap();
  const std::vector<std::string>& batch = kTinyBatches[1];
  const RoutingGraph graph(map, batch);
  // 22-28-01a to 19-25-01b maps the target to section 2 of rack row 22 (71.61 m along the row),
  // the other way to section 1 of rack row 19 (66.03 m).
  EXPECT_NEAR(graph.Edge(graph.IndexOf("22-28-01a"), graph.IndexOf("19-25-01b")), 3.2 + 71.61,
              1e-3);
  EXPECT_NEAR(graph.Edge(graph.IndexOf("19-25-01b"), graph.IndexOf("22-28-01a")), 3.2 + 66.03,
              1e-3);
}

TEST(HeldKarp, NoPositionsAndOnePosition) {
  TourCosts none(1);
  const ExactTours empty = SolveHeldKarp(none);
  EXPECT_EQ(empty.open, std::vector<int>{0});
  EXPECT_EQ(empty.openMetres, 0);
  EXPECT_EQ(empty.roundTripMetres, 0);

  TourCosts one(2);
  one.Set(0, 1, 5);
  one.Set(1, 0, 7);
  const ExactTours single = SolveHeldKarp(one);
  EXPECT_EQ(single.open, (std::vector<int>{0, 1}));
  EXPECT_EQ(single.openMetres, 5);
  EXPECT_EQ(single.roundTripMetres, 12);
}

// "Exact" means exact over the graph with the end places of every aisle rack row at every slot
// 1..9: Held-Karp over the walks that Floyd-Warshall finds in that graph is the oracle, on seeded
// batches of 3 to 16 positions and on batches that change slots (places of both rack rows of one
// aisle at slots 3 to 9). The exact routes carry their length as the bound and no gap.
TEST(ShortestRoutes, ExactOverEverySlot) {
  const TSeznamm map = ShortestTestMap();
  for (int seed = 1; seed <= kOracleBatches; ++seed) {
    const int size = 3 + seed % (kLargestOracleBatch - 2);
    const std::vector<std::string> batch =
        seed % 3 == 0 ? SlotChangingBatch(static_cast<std::uint64_t>(seed), size)
                      : RandomBatch(static_cast<std::uint64_t>(9000 + seed), size, 9);
    SCOPED_TRACE(batch.front() + " ... (" + std::to_string(size) + " positions)");
    const ExactTours oracle = SolveHeldKarp(OracleCosts(map, batch));
    const ShortestRoutes routes = FindShortestRoutes(map, batch, {});
    ASSERT_TRUE(routes.open.exact);
    EXPECT_NEAR(routes.open.lengthExactM, oracle.openMetres, 1e-3);
    EXPECT_NEAR(routes.roundTrip.lengthExactM, oracle.roundTripMetres, 1e-3);
    for (const ShortestPath* path : {&routes.open, &routes.roundTrip}) {
      EXPECT_EQ(path->lowerBoundM, path->lengthExactM);
      EXPECT_EQ(path->gapPct, 0.0f);
    }
  }
}

// The lower bound of the search is never above the optimum: small batches searched instead of
// solved, against Held-Karp.
TEST(ShortestRoutes, TheLowerBoundIsNeverAboveTheOptimum) {
  const TSeznamm map = ShortestTestMap();
  ShortestSearchSettings searchOnly;
  searchOnly.exactLimit = 0;
  searchOnly.prove = false;
  for (int seed = 1; seed <= kOracleBatches; ++seed) {
    const int size = 4 + seed % 9;
    const std::vector<std::string> batch =
        seed % 4 == 0 ? SlotChangingBatch(static_cast<std::uint64_t>(seed), size)
                      : RandomBatch(static_cast<std::uint64_t>(9500 + seed), size);
    SCOPED_TRACE(batch.front() + " ... (" + std::to_string(size) + " positions)");
    const RoutingGraph graph(map, batch);
    const ExactTours exact = SolveHeldKarp(CostsOf(graph, batch));
    const ShortestRoutes searched = FindShortestRoutes(map, batch, {}, searchOnly);
    ASSERT_FALSE(searched.open.exact);
    ASSERT_TRUE(searched.open.lowerBoundM.has_value());
    ASSERT_TRUE(searched.roundTrip.lowerBoundM.has_value());
    EXPECT_LE(*searched.open.lowerBoundM, exact.openMetres + 1e-6);
    EXPECT_LE(*searched.roundTrip.lowerBoundM, exact.roundTripMetres + 1e-6);
    EXPECT_GT(*searched.open.lowerBoundM, 0);
  }
}

// Up to the limit the routes are solved exactly; one position more and they are searched, then
// proven by the branch and bound, or left the best found without it.
TEST(ShortestRoutes, ExactUpToTheHeldKarpLimit) {
  const TSeznamm map = ShortestTestMap();
  const ShortestRoutes atLimit =
      FindShortestRoutes(map, testing::RandomBatch(42, kHeldKarpLimit), {});
  EXPECT_TRUE(atLimit.open.exact);
  EXPECT_TRUE(atLimit.roundTrip.exact);
  const ShortestRoutes proven =
      FindShortestRoutes(map, testing::RandomBatch(42, kHeldKarpLimit + 1), {});
  EXPECT_TRUE(proven.open.exact);
  EXPECT_TRUE(proven.roundTrip.exact);
  ShortestSearchSettings searchOnly;
  searchOnly.prove = false;
  const ShortestRoutes beyond =
      FindShortestRoutes(map, testing::RandomBatch(42, kHeldKarpLimit + 1), {}, searchOnly);
  EXPECT_FALSE(beyond.open.exact);
  EXPECT_FALSE(beyond.roundTrip.exact);
}

TEST(HeldKarp, RefusesMoreThanItsLimit) {
  EXPECT_THROW(SolveHeldKarp(TourCosts(kHeldKarpLimit + 2)), InternalError);
}

struct WorkedRoute {
  std::vector<std::string> batch;
  float openM;
  int openRounded;
  float roundTripM;
  int roundTripRounded;
};

// Lengths worked out by hand from the distance model. The start reaches 05-29-01c straight
// through the map (43.60 m) and 08-05-01a along rack row 8 (7.44 m). 02-01-02a lies at the far
// end of rack row 2, 134.21 m away through the map. Aisle 7 is quicker: rack row 22 has three
// sections more than rack row 19, and its sections 28 and 29 face sections 1 and 2 of rack row
// 19, so the aisle walk from 19-26-01c (19.8 m from the start) to 22-29-01c, at the far side, is
// 3.2 + 68.82 = 72.02 m, and from there the map gives 35.7 + 1 = 36.7 m: 128.52 m. The way back
// has no such short cut (22-29 to 19-26 is 83.18 m): along rack row 2 to 02-29-02c (79.98 m) and
// through the map (53.3 m), 133.28 m.
// A slot changes on the map at 1 m a step, not in the aisle at 1,75 m: from 19-08-04a (22.8 m to
// 19-26-04c, then 52.08 m along rack row 19) the walk to 10-03-01b leaves aisle 7 across to
// 22-29-04c (3.2 + 16.74 = 19.94 m: 22-29 faces 19-02) at slot 4, an end place no batch position
// of rack row 22 asks for, and changes to slot 1 on the map (20.62 + 6 + 3 = 29.62 m): 124.44 m;
// leaving at slot 1 would cost 3 x 0,75 m more.
const std::vector<WorkedRoute> kWorkedRoutes{
    {{"05-29-01c"}, 43.60f, 44, 87.20f, 87},
    {{"08-05-01a"}, 7.44f, 7, 14.88f, 15},
    {{"02-01-02a"}, 128.52f, 129, 261.80f, 262},
    {{"08-05-01a", "05-29-01c"}, 43.60f, 44, 87.20f, 87},
    {{"19-08-04a", "10-03-01b"}, 124.44f, 124, 247.64f, 248},
};

TEST(ShortestRoutes, WorkedLengths) {
  const TSeznamm map = ShortestTestMap();
  for (const WorkedRoute& worked : kWorkedRoutes) {
    SCOPED_TRACE(worked.batch.back());
    const ShortestRoutes routes = FindShortestRoutes(map, worked.batch, {});
    EXPECT_NEAR(routes.open.lengthExactM, worked.openM, 0.005);
    EXPECT_EQ(routes.open.lengthM, worked.openRounded);
    EXPECT_NEAR(routes.roundTrip.lengthExactM, worked.roundTripM, 0.005);
    EXPECT_EQ(routes.roundTrip.lengthM, worked.roundTripRounded);
  }
}

TEST(ShortestRoutes, TheWalkToTheFarEndOfRow2UsesAisle7) {
  const ShortestRoutes routes = FindShortestRoutes(ShortestTestMap(), {"02-01-02a"}, {});
  const std::vector<ShortestStop>& stops = routes.open.stops;
  ASSERT_EQ(stops.size(), 4u);
  EXPECT_EQ(stops[0].pozice, "08-07-01c");
  // The slot changes on the map, on the way into aisle 7.
  EXPECT_EQ(stops[1].pozice, "19-26-02c");
  EXPECT_EQ(stops[1].ulice, 7);
  EXPECT_FALSE(stops[1].batchPosition);
  EXPECT_NEAR(stops[1].legMetres, 19.8 + 1, 1e-4);
  EXPECT_EQ(stops[2].pozice, "22-29-02c");
  EXPECT_NEAR(stops[2].legMetres, 72.02, 1e-4);
  EXPECT_EQ(stops[3].pozice, "02-01-02a");
  EXPECT_NEAR(stops[3].legMetres, 35.7, 1e-4);
  EXPECT_TRUE(stops[3].batchPosition);
  EXPECT_EQ(stops[3].ulice, 1);
}

}  // namespace
}  // namespace trasor
