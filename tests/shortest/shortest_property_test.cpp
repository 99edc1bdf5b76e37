#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "planner/TPlanner.h"
#include "shortest/ShortestRoute.h"
#include "shortest/ShortestRouteFinder.h"
#include "shortest/ShortestTestSupport.h"

namespace trasor {
namespace {

using testing::PlanWithTheRouteCommand;
using testing::RandomBatch;
using testing::ShortestTestMap;

#ifdef TRASOR_SANITIZED
constexpr int kSmallBatches = 24;
constexpr int kLargeBatches = 3;
#else
constexpr int kSmallBatches = 240;
constexpr int kLargeBatches = 24;
#endif

void ExpectNoLongerThanPlanned(const ShortestRoutes& routes, const std::string& seed) {
  // Within a metre for the rounding of the sums.
  EXPECT_LE(routes.open.lengthExactM, routes.plannedOpenM + 1.0f) << seed;
  EXPECT_LE(routes.roundTrip.lengthExactM, routes.plannedRoundTripM + 1.0f) << seed;
  EXPECT_LE(routes.plannedOpenM, routes.plannedRoundTripM) << seed;
}

// Small batches: the exact routes are no longer than the planned route in either sense, and the
// local search alone finds them on 8 to 13 positions.
TEST(ShortestRouteProperty, SmallBatches) {
  const TSeznamm map = ShortestTestMap();
  for (int seed = 1; seed <= kSmallBatches; ++seed) {
    const int size = 5 + seed % 9;
    const std::string name =
        "seed " + std::to_string(seed) + ", " + std::to_string(size) + " positions";
    const std::vector<std::string> batch = RandomBatch(static_cast<std::uint64_t>(seed), size);
    const PlannedRoute planned = PlanWithTheRouteCommand(batch);
    const ShortestRoutes exact = FindShortestRoutes(map, batch, planned);
    ASSERT_TRUE(exact.open.exact) << name;
    ExpectNoLongerThanPlanned(exact, name);
    if (size < 8)
      continue;
    ShortestSearchSettings searchOnly;
    searchOnly.exactLimit = 0;
    const ShortestRoutes searched = FindShortestRoutes(map, batch, planned, searchOnly);
    EXPECT_FALSE(searched.open.exact) << name;
    EXPECT_NEAR(searched.open.lengthExactM, exact.open.lengthExactM, 1e-3) << name;
    EXPECT_NEAR(searched.roundTrip.lengthExactM, exact.roundTrip.lengthExactM, 1e-3) << name;
  }
}

// Larger batches, routed by the local search: still never longer than the planned route.
TEST(ShortestRouteProperty, LargeBatches) {
  const TSeznamm map = ShortestTestMap();
  for (int seed = 1; seed <= kLargeBatches; ++seed) {
    const int size = 20 + (seed * 37) % 81;
    const std::string name =
        "seed " + std::to_string(seed) + ", " + std::to_string(size) + " positions";
    const std::vector<std::string> batch =
        RandomBatch(static_cast<std::uint64_t>(5000 + seed), size);
    const PlannedRoute planned = PlanWithTheRouteCommand(batch);
    const ShortestRoutes routes = FindShortestRoutes(map, batch, planned);
    EXPECT_FALSE(routes.open.exact) << name;
    ExpectNoLongerThanPlanned(routes, name);
  }
}

// The same batch always gives the same routes, whatever the order of its lines.
TEST(ShortestRouteProperty, SameBatchSameAnswer) {
  const TSeznamm map = ShortestTestMap();
  std::vector<std::string> batch = RandomBatch(77, 40);
  const ShortestRoutes first = FindShortestRoutes(map, batch, {});
  std::reverse(batch.begin(), batch.end());
  const ShortestRoutes second = FindShortestRoutes(map, batch, {});
  ASSERT_EQ(first.open.stops.size(), second.open.stops.size());
  for (std::size_t k = 0; k < first.open.stops.size(); ++k)
    EXPECT_EQ(first.open.stops[k].pozice, second.open.stops[k].pozice);
  EXPECT_EQ(first.roundTrip.lengthExactM, second.roundTrip.lengthExactM);
}

}  // namespace
}  // namespace trasor
