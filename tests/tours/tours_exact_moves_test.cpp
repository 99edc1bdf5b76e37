#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planner/TPlanner.h"
#include "tours/DayOrders.h"
#include "tours/ExactMoves.h"
#include "tours/RoundTripEstimate.h"
#include "tours/TourPricing.h"

// GCC 12 at -O2/-O3 takes the texts these tests build from "literal" + std::string for overlapping
// copies (the false -Wrestrict of data/CompilerWorkarounds.h, GCC bug 105329); test code only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace trasor {
namespace {

std::string Address(int row, int section) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-01b", row, section);
  return text;
}

// Four orders of one position each: two near the start, two at the far end of the floor, and two
// positions a tour under the cap. The split pairs a near order with a far one twice over; moving
// any one order breaks the cap, trading a near order for a far one pairs them by place.
class CrossedPairs : public ::testing::Test {
 protected:
  CrossedPairs() {
    CellTable table;
    const std::string addresses[] = {Address(3, 2), Address(3, 4), Address(18, 2), Address(18, 4)};
    for (int o = 0; o < 4; ++o)
      table.push_back({"O" + std::to_string(o), addresses[o], "P", "Zboží", "1"});
    TPlanner planner;
    planner.LoadBatch(table);
    day_ = GroupDayOrders(planner.BatchLines());
    estimate_ = std::make_unique<RoundTripEstimate>(mapHolder_.Map(), day_.positions);
    input_.day = &day_;
    input_.estimate = estimate_.get();
    input_.effort = TourEffort::Of(EffortParams{});
    input_.caps.positions = 2;
    input_.alone.assign(day_.orders.size(), 0);
    proven_ = [this](const std::vector<int>& tour) -> std::optional<PricedTour> {
      return PriceTour(day_, tour, EffortParams{}, kDefaultShortestEffort);
    };
  }

  std::vector<PricedTour> Prices(const TourSplit& split) const {
    std::vector<PricedTour> prices;
    for (const std::vector<int>& tour : split)
      prices.push_back(*proven_(tour));
    return prices;
  }

  long double Total(const TourSplit& split) const {
    long double total = 0;
    for (const PricedTour& tour : Prices(split))
      total += tour.effortMin;
    return total;
  }

  TourSplit Refined(const TourSplit& split, long long swapBudget) const {
    return MoveOrdersOnExactPrices(split, Prices(split), input_, proven_, 20, swapBudget);
  }

  const TPlanner mapHolder_;
  DayOrders day_;
  std::unique_ptr<RoundTripEstimate> estimate_;
  TourSearchInput input_;
  ProvenPricer proven_;
};

TEST_F(CrossedPairs, ASwapPairsTheOrdersByPlaceWhereNoMoveFits) {
  const TourSplit crossed = {{0, 2}, {1, 3}};
  const TourSplit byPlace = {{0, 1}, {2, 3}};
  ASSERT_LT(Total(byPlace), Total(crossed));
  EXPECT_EQ(Refined(crossed, 0), crossed);
  EXPECT_EQ(Refined(crossed, 4), byPlace);
  EXPECT_EQ(Refined(byPlace, 4), byPlace);
}

}  // namespace
}  // namespace trasor
