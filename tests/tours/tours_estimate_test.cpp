#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

// A day of more places than the estimate keeps a matrix of legs for prices every set as a small
// day does.
TEST(RoundTripEstimate, ALargeDayPricesAsASmallOne) {
  const int rows[] = {1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 22};
  std::vector<std::string> large;
  for (const int row : rows) {
    for (int section = 1; section <= 26; ++section) {
      for (int slot = 1; slot <= 3; ++slot) {
        for (const char level : {'a', 'b', 'c'}) {
          char address[16];
          std::snprintf(address, sizeof address, "%02d-%02d-%02d%c", row, section, slot, level);
          large.emplace_back(address);
        }
      }
    }
  }
  ASSERT_GT(large.size(), 3000u);
  const TPlanner planner;
  const RoundTripEstimate big(planner.Map(), large);
  std::mt19937 random(5);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<std::string> positions;
    std::vector<int> ids;
    for (int k = 0; k < 1 + trial; ++k) {
      const int id = static_cast<int>(random() % large.size());
      if (std::find(ids.begin(), ids.end(), id) != ids.end())
        continue;
      ids.push_back(id);
      positions.push_back(large[static_cast<std::size_t>(id)]);
    }
    const RoundTripEstimate small(planner.Map(), positions);
    std::vector<int> own(positions.size());
    for (std::size_t i = 0; i < own.size(); ++i)
      own[i] = static_cast<int>(i);
    EXPECT_EQ(big.Metres(ids), small.Metres(own)) << "trial " << trial;
  }
}

}  // namespace
}  // namespace trasor
