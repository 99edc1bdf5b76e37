#include <gtest/gtest.h>

#include <random>

#include "bench/GeneratedDay.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestRouteFinder.h"
#include "tours/RoundTripEstimate.h"

namespace trasor {
namespace {

// The estimate may be checked against a cap only because it never undercuts the shortest round
// trip: here against the proven one (up to 13 positions), on sets that mix aisles, cross-row map
// places, places beyond the map and the rows that fold back.
TEST(RoundTripEstimate, NeverShorterThanTheProvenShortestRoundTrip) {
  std::vector<std::string> pool = {"07-03-01a", "08-05-02b", "10-03-01c", "11-01-01a",
                                   "22-28-02a", "22-29-01c", "18-31-02b", "03-33-01a",
                                   "06-05-01a", "20-10-02b", "08-07-01c"};
  for (const auto& row : bench::GeneratedDay(4).Lines(40))
    pool.push_back(row[1]);
  const TPlanner planner;
  const RoundTripEstimate estimate(planner.Map(), pool);
  std::mt19937 random(17);
  for (int trial = 0; trial < 60; ++trial) {
    const int size = 1 + static_cast<int>(random() % 12);
    std::vector<int> ids;
    std::vector<std::string> positions;
    while (static_cast<int>(ids.size()) < size) {
      const int id = static_cast<int>(random() % pool.size());
      if (std::find(ids.begin(), ids.end(), id) != ids.end())
        continue;
      ids.push_back(id);
      positions.push_back(pool[static_cast<std::size_t>(id)]);
    }
    const ShortestRoutes routes = FindShortestRoutes(planner.Map(), positions, PlannedRoute{});
    ASSERT_TRUE(routes.roundTrip.exact);
    EXPECT_GE(estimate.Metres(ids) + 1e-3, routes.roundTrip.lengthExactM)
        << "trial " << trial << ", first " << positions.front();
  }
}

}  // namespace
}  // namespace trasor
