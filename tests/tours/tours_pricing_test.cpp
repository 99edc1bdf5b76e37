#include <gtest/gtest.h>

#include <algorithm>

#include "bench/GeneratedDay.h"
#include "planner/TPlanner.h"
#include "tours/TourPricing.h"

namespace trasor {
namespace {

DayOrders GeneratedDayOf(std::uint64_t seed, int orders) {
  TPlanner planner;
  planner.LoadBatch(bench::GeneratedDay(seed).Lines(orders));
  return GroupDayOrders(planner.BatchLines());
}

// Runs of consecutive orders, from one order up to tours past the exact solver's size, where
// the route is left to the proof.
std::vector<std::vector<int>> ToursOf(const DayOrders& day) {
  std::vector<std::vector<int>> tours;
  int next = 0;
  for (int size = 1; next < static_cast<int>(day.orders.size()); size = size % 5 + 1) {
    std::vector<int> tour;
    for (int k = 0; k < size && next < static_cast<int>(day.orders.size()); ++k)
      tour.push_back(next++);
    tours.push_back(tour);
  }
  return tours;
}

TEST(TourProofFirstPricing, GivesTheLengthAndEffortOfTheFullPricing) {
  const DayOrders day = GeneratedDayOf(21, 60);
  const EffortParams params;
  int pastExact = 0;
  for (const int effort : {1, 3}) {
    for (const std::vector<int>& orders : ToursOf(day)) {
      const PricedTour full = PriceTour(day, orders, params, effort);
      const PricedTour alone = PriceTourProofFirst(day, orders, params, effort);
      pastExact += full.positions > 16 ? 1 : 0;
      EXPECT_EQ(alone.orders, full.orders);
      // Where the full search leaves the route unproven, the proof from a plainer start may
      // still prove it, and then no longer.
      if (full.exact) {
        EXPECT_EQ(alone.lengthM, full.lengthM) << full.positions << " positions";
      } else {
        EXPECT_LE(alone.lengthM, full.lengthM) << full.positions << " positions";
      }
      EXPECT_TRUE(alone.exact || !full.exact);
      if (alone.lengthM == full.lengthM) {
        EXPECT_EQ(alone.effortMin, full.effortMin);
      }
      EXPECT_EQ(alone.positions, full.positions);
      EXPECT_EQ(alone.lines, full.lines);
      EXPECT_EQ(alone.pieces, full.pieces);
      EXPECT_EQ(alone.notOnRoute, full.notOnRoute);
      // Its route serves every position the full one does, each once, perhaps in another order
      // of the same length.
      std::vector<std::string> served = alone.route;
      std::vector<std::string> fullServed = full.route;
      std::sort(served.begin(), served.end());
      std::sort(fullServed.begin(), fullServed.end());
      EXPECT_EQ(served, fullServed);
      // The proof's price alone is that price where the proof gives it; where it does not, the
      // tour was priced in full.
      const std::optional<PricedTour> proven = PriceTourByProof(day, orders, params, effort);
      if (proven) {
        EXPECT_EQ(proven->lengthM, alone.lengthM);
        EXPECT_EQ(proven->route, alone.route);
        EXPECT_TRUE(proven->exact);
      } else {
        EXPECT_EQ(alone.lengthM, full.lengthM);
        EXPECT_EQ(alone.route, full.route);
      }
    }
  }
  EXPECT_GT(pastExact, 4);
}

}  // namespace
}  // namespace trasor
