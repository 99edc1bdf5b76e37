#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "bench/GeneratedDay.h"
#include "planner/TPlanner.h"
#include "tours/DaySplit.h"

// GCC 12 at -O2/-O3 takes the texts these tests build from "literal" + std::string for overlapping
// copies (the false -Wrestrict of data/CompilerWorkarounds.h, GCC bug 105329); test code only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace trasor {
namespace {

struct Line {
  std::string order;
  std::string address;
};

DayOrders DayOf(const std::vector<Line>& lines) {
  CellTable table;
  for (const Line& line : lines)
    table.push_back({line.order, line.address, "P", "Zboží", "1"});
  TPlanner planner;
  planner.LoadBatch(table);
  return GroupDayOrders(planner.BatchLines());
}

DayPlan Split(const DayOrders& day, const TourCaps& caps) {
  DaySplitSettings settings;
  settings.caps = caps;
  settings.jobs = 1;
  return SplitDay(day, EffortParams{}, settings);
}

TourCaps PositionsCap(int n) {
  TourCaps caps;
  caps.positions = n;
  return caps;
}

std::string Address(int row, int section, int slot = 1) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02db", row, section, slot);
  return text;
}

TEST(KnownOptima, OrdersAtOnePositionShareOneTour) {
  std::vector<Line> lines;
  for (int o = 0; o < 9; ++o)
    lines.push_back({"O" + std::to_string(o), "05-10-02b"});
  const DayPlan plan = Split(DayOf(lines), PositionsCap(1));
  ASSERT_EQ(plan.tours.size(), 1u);
  EXPECT_EQ(plan.tours[0].orders.size(), 9u);
  EXPECT_EQ(plan.tours[0].positions, 1);
  EXPECT_EQ(plan.onePerOrder.tours, 9);
}

TEST(KnownOptima, OrdersOfDistinctPositionsFillTheFewestTours) {
  // Eleven one-line orders along one rack row, three positions a tour: ceil(11 / 3) tours.
  std::vector<Line> lines;
  for (int o = 0; o < 11; ++o)
    lines.push_back({"O" + std::to_string(o), Address(3, 2 + 2 * o)});
  const DayPlan plan = Split(DayOf(lines), PositionsCap(3));
  EXPECT_EQ(plan.tours.size(), 4u);
}

TEST(KnownOptima, OrdersOfDisjointAislesMakeOneTourPerAisle) {
  // Three aisles, three orders each, named in turn so that first come mixes the aisles.
  const int rows[] = {2, 13, 22};
  std::vector<Line> lines;
  for (int round = 0; round < 3; ++round) {
    for (const int row : rows) {
      const std::string order = "A" + std::to_string(row) + "-" + std::to_string(round);
      lines.push_back({order, Address(row, 3 + 8 * round)});
      lines.push_back({order, Address(row, 5 + 8 * round)});
    }
  }
  const DayOrders day = DayOf(lines);
  const DayPlan plan = Split(day, PositionsCap(6));
  ASSERT_EQ(plan.tours.size(), 3u);
  for (const PricedTour& tour : plan.tours) {
    for (const int o : tour.orders) {
      EXPECT_EQ(day.orders[static_cast<std::size_t>(o)].number.substr(0, 3),
                day.orders[static_cast<std::size_t>(tour.orders.front())].number.substr(0, 3));
    }
  }
  EXPECT_LT(plan.totalEffortMin, plan.firstComeFirstServed.totalEffortMin);
}

TEST(KnownOptima, AnOrderOverTheCapIsATourOfItsOwn) {
  const std::vector<Line> lines = {{"small", Address(4, 5)},
                                   {"big", Address(4, 6)},
                                   {"big", Address(4, 9)},
                                   {"big", Address(4, 12)},
                                   {"small2", Address(4, 7)}};
  const DayOrders day = DayOf(lines);
  const DayPlan plan = Split(day, PositionsCap(2));
  ASSERT_EQ(plan.tours.size(), 2u);
  const PricedTour& big =
      plan.tours[0].orders == std::vector<int>{1} ? plan.tours[0] : plan.tours[1];
  EXPECT_EQ(big.orders, std::vector<int>{1});
  EXPECT_EQ(big.overCap, std::string(cap_names::kPositions));
}

TEST(KnownOptima, OrdersWhoseExactPriceFitsTheCapShareATourTheEstimateWouldRefuse) {
  // Two orders of a generated day, 22 positions together: 53,3 min priced exactly but 59,0 min on
  // the route estimate, and 34,0 + 32,2 min apart.
  std::vector<Line> lines;
  for (const auto& row : bench::GeneratedDay(5).Lines(12)) {
    if (row[0] == "700002" || row[0] == "700009")
      lines.push_back({row[0], row[1]});
  }
  TourCaps caps;
  caps.minutes = 56;
  const DayPlan plan = Split(DayOf(lines), caps);
  ASSERT_EQ(plan.tours.size(), 1u);
  EXPECT_EQ(plan.tours[0].orders, (std::vector<int>{0, 1}));
  EXPECT_EQ(plan.tours[0].positions, 22);
  EXPECT_LE(plan.tours[0].effortMin, *caps.minutes);
  EXPECT_EQ(plan.firstComeFirstServed.tours, 2);
}

// The least total over every split into tours within the cap, by brute force.
long double BestOfEverySplit(const DayOrders& day, const TourCaps& caps) {
  const int n = static_cast<int>(day.orders.size());
  const float q = TourEffort::Of(EffortParams{}).q;
  std::map<unsigned, std::optional<long double>> price;  // tour as a set of orders
  const auto priceOf = [&](unsigned set) {
    auto found = price.find(set);
    if (found != price.end())
      return found->second;
    std::vector<int> orders;
    for (int o = 0; o < n; ++o) {
      if (set & (1u << o))
        orders.push_back(o);
    }
    const PricedTour tour = PriceTour(day, orders, EffortParams{}, kDefaultShortestEffort);
    std::optional<long double> minutes;
    if (!BrokenCap(caps, {tour.effortMin, tour.positions, q}))
      minutes = tour.effortMin;
    return price[set] = minutes;
  };
  long double best = std::numeric_limits<long double>::infinity();
  // Each split: the lowest order left opens a tour with a subset of the rest.
  std::function<void(unsigned, long double)> walk = [&](unsigned left, long double sum) {
    if (left == 0) {
      best = std::min(best, sum);
      return;
    }
    const unsigned lowest = left & (~left + 1);
    const unsigned rest = left & ~lowest;
    for (unsigned sub = rest;; sub = (sub - 1) & rest) {
      if (const auto minutes = priceOf(lowest | sub))
        walk(rest & ~sub, sum + *minutes);
      if (sub == 0)
        break;
    }
  };
  walk((1u << n) - 1, 0);
  return best;
}

TEST(KnownOptima, TinyDaysMatchTheBestOfEverySplit) {
  const struct Case {
    std::vector<Line> lines;
    int cap;
  } cases[] = {
      // Two orders a tour by the positions cap: which two belong together is the question.
      {{{"1", Address(2, 3)},
        {"2", Address(14, 20)},
        {"3", Address(2, 4)},
        {"4", Address(14, 22)},
        {"5", Address(18, 9)},
        {"6", Address(18, 11)}},
       2},
      {{{"1", Address(1, 6)},
        {"1", Address(1, 8)},
        {"2", Address(16, 12)},
        {"3", Address(1, 7)},
        {"4", Address(16, 14)},
        {"4", Address(17, 14)},
        {"5", Address(5, 20)},
        {"6", Address(5, 21)},
        {"7", Address(12, 3)},
        {"8", Address(16, 13)}},
       4},
  };
  for (const Case& c : cases) {
    const DayOrders day = DayOf(c.lines);
    const DayPlan plan = Split(day, PositionsCap(c.cap));
    EXPECT_NEAR(static_cast<double>(plan.totalEffortMin),
                static_cast<double>(BestOfEverySplit(day, PositionsCap(c.cap))), 1e-9);
  }
}

}  // namespace
}  // namespace trasor
