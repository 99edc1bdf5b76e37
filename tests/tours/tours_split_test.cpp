/*
 * Checks rules that a day's split into tours has to keep, on generated days instead of hand-made
 * answers. A seed and an order count become planner lines, the lines become grouped orders, and
 * SplitDay turns those into a plan whose total is held against the plan's own first-come and
 * one-tour-per-order figures. The parameterised tests then change the same settings object and
 * split again, so the caps set at the start carry over to the later runs. The last tests stop a
 * split through its progress hook and pass settings that must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <string>

#include "bench/GeneratedDay.h"
#include "data/Errors.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestRoute.h"
#include "tours/DaySplit.h"

namespace trasor {
namespace {

// The planner ends with this call, so the grouped orders must stand on their own without its
// batch.
DayOrders DayOf(const CellTable& table) {
  TPlanner planner;
  planner.LoadBatch(table);
  return GroupDayOrders(planner.BatchLines());
}

DayOrders GeneratedDayOf(std::uint64_t seed, int orders) {
  return DayOf(bench::GeneratedDay(seed).Lines(orders));
}

struct DayCase {
  std::uint64_t seed;
  int orders;
  TourCaps caps;
};

// Googletest needs distinct names within a suite. The caps are not part of the name, so two cases
// of one suite must differ in seed or order count.
std::string DayCaseName(const ::testing::TestParamInfo<DayCase>& info) {
  return "Seed" + std::to_string(info.param.seed) + "Orders" + std::to_string(info.param.orders);
}

class SeededDays : public ::testing::TestWithParam<DayCase> {};

TEST_P(SeededDays, ToursKeepEveryOrderWholeWithinTheCapsAndBeatFirstCome) {
  const DayCase& day = GetParam();
  const DayOrders orders = GeneratedDayOf(day.seed, day.orders);
  const EffortParams params;
  DaySplitSettings settings;
  settings.caps = day.caps;
  settings.jobs = 1;
  const DayPlan plan = SplitDay(orders, params, settings);

  // A multiset keeps repeats, which the two size checks below rely on. With three orders, tours
  // holding 0, 0 and 1 pass the first check with size 3 but fail the second, where the set has
  // size 2.
  std::multiset<int> seen;
  int lines = 0;
  long double total = 0;
  for (const PricedTour& tour : plan.tours) {
    seen.insert(tour.orders.begin(), tour.orders.end());
    lines += tour.lines;
    total += tour.effortMin;
    EXPECT_TRUE(std::is_sorted(tour.orders.begin(), tour.orders.end()));
    // The caps hold on the final price, or the tour is one order that breaks one alone.
    const std::optional<std::string> broken =
        BrokenCap(day.caps, {tour.effortMin, tour.positions, TourEffort::Of(params).q});
    if (tour.overCap) {
      EXPECT_EQ(tour.orders.size(), 1u);
      // The cap named in the plan must be the very one BrokenCap reports for the final price, not
      // just some cap.
      EXPECT_EQ(broken, tour.overCap);
    } else {
      EXPECT_FALSE(broken) << *broken;
    }
    // The effort is the formula on the reported length and positions.
    EXPECT_EQ(tour.effortMin, TourEffort::Of(params).Minutes(tour.lengthM, tour.positions));
    // Orders of one tour may share a position, so the count is taken over the joined batch and not
    // added up order by order.
    EXPECT_EQ(tour.positions,
              static_cast<int>(DistinctPositions(TourBatch(orders, tour.orders)).size()));
  }
  EXPECT_EQ(seen.size(), orders.orders.size());
  EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), orders.orders.size());
  EXPECT_EQ(lines, static_cast<int>(orders.lines.size()));
  // This is an exact comparison of long doubles. The sum above runs from zero in the order of
  // plan.tours; adding in another order could round differently.
  EXPECT_EQ(total, plan.totalEffortMin);
  EXPECT_LE(plan.totalEffortMin, plan.firstComeFirstServed.totalEffortMin);
  EXPECT_EQ(plan.onePerOrder.tours, static_cast<int>(orders.orders.size()));
  EXPECT_LE(plan.firstComeFirstServed.totalEffortMin, plan.onePerOrder.totalEffortMin);

  // Each tour's length is the shortest round trip of its lines planned as a batch.
  for (std::size_t t = 0; t < plan.tours.size(); t += 3) {
    // A fresh planner gets only this tour's lines, put straight into its batch, so the length is
    // found without anything from the split.
    TPlanner planner;
    planner.BatchLines() = TourBatch(orders, plan.tours[t].orders);
    EXPECT_EQ(planner.ComputeShortestRoute(params).roundTrip.lengthM, plan.tours[t].lengthM);
  }

  // Many threads and a second run give the same tours.
  settings.jobs = 4;
  // Only the number of jobs differs from the first run, so a difference in tours, routes or total
  // would come from the threading or from state left between runs.
  const DayPlan again = SplitDay(orders, params, settings);
  ASSERT_EQ(again.tours.size(), plan.tours.size());
  for (std::size_t t = 0; t < plan.tours.size(); ++t) {
    EXPECT_EQ(again.tours[t].orders, plan.tours[t].orders);
    EXPECT_EQ(again.tours[t].route, plan.tours[t].route);
  }
  EXPECT_EQ(again.totalEffortMin, plan.totalEffortMin);
}

// This and the two helpers below set one cap and leave the others at their defaults. A default
// TourCaps has no cap at all, as the refusal test at the end relies on.
TourCaps Minutes(long double m) {
  TourCaps caps;
  caps.minutes = m;
  return caps;
}
TourCaps Positions(int n) {
  TourCaps caps;
  caps.positions = n;
  return caps;
}
TourCaps Pallets(int p) {
  TourCaps caps;
  caps.pallets = p;
  return caps;
}

// The cases cover each of the three kinds of cap, and the first is the smallest day, with a single
// order.
INSTANTIATE_TEST_SUITE_P(Days, SeededDays,
                         ::testing::Values(DayCase{1, 1, Minutes(60)},
                                           DayCase{2, 12, Positions(20)},
                                           DayCase{3, 30, Minutes(60)}, DayCase{4, 60, Pallets(3)},
                                           DayCase{5, 40, Minutes(20)}),
                         DayCaseName);

}  // namespace
}  // namespace trasor

namespace trasor {
namespace {

class MoreWork : public ::testing::TestWithParam<DayCase> {};

// More work goes on from the default's split, so it never ends worse, and it stays the same
// split for any number of threads.
TEST_P(MoreWork, NeverGivesAWorseSplitThanTheDefault) {
  const DayCase& day = GetParam();
  const DayOrders orders = GeneratedDayOf(day.seed, day.orders);
  DaySplitSettings settings;
  settings.caps = day.caps;
  settings.jobs = 1;
  const DayPlan byDefault = SplitDay(orders, EffortParams{}, settings);
  // Caps and jobs stay as they were, so the two plans differ by effort alone.
  settings.effort = 3;
  const DayPlan more = SplitDay(orders, EffortParams{}, settings);
  EXPECT_LE(more.totalEffortMin, byDefault.totalEffortMin);
  EXPECT_LE(more.totalEffortMin, more.firstComeFirstServed.totalEffortMin);
  // The first-come figure is the yardstick for both plans, so effort must not change it.
  EXPECT_EQ(more.firstComeFirstServed.totalEffortMin,
            byDefault.firstComeFirstServed.totalEffortMin);
  settings.jobs = 4;
  const DayPlan threaded = SplitDay(orders, EffortParams{}, settings);
  ASSERT_EQ(threaded.tours.size(), more.tours.size());
  for (std::size_t t = 0; t < more.tours.size(); ++t)
    EXPECT_EQ(threaded.tours[t].orders, more.tours[t].orders);
}

// Seed 2 at 60 orders once came out worse with more work.
INSTANTIATE_TEST_SUITE_P(Days, MoreWork,
                         ::testing::Values(DayCase{2, 60, Minutes(60)}, DayCase{1, 30, Minutes(60)},
                                           DayCase{4, 40, Pallets(3)}),
                         DayCaseName);

TEST(DaySplitHook, AStopKeepsAWholeSplitAndSaysSo) {
  const DayOrders day = GeneratedDayOf(9, 40);
  // The hook and the settings keep plain pointers to these locals, so they are declared before
  // SplitDay runs and outlive it.
  std::atomic<bool> stop{false};
  std::atomic<int> reports{0};
  std::atomic<bool> outOfRange{false};
  ProgressHook hook;
  hook.stop = &stop;
  hook.report = [&](const ProgressReport& report) {
    ++reports;
    if (report.fraction < 0 || report.fraction > 1)
      outOfRange = true;
    stop = true;  // "Zrušit" at the first report
  };
  DaySplitSettings settings;
  settings.caps.minutes = 45;
  settings.jobs = 1;
  settings.effort = 1000;  // far more work than a test could wait for, were the stop not heard
  settings.progress = &hook;
  const DayPlan plan = SplitDay(day, EffortParams{}, settings);
  EXPECT_TRUE(plan.stoppedEarly);
  EXPECT_GT(reports.load(), 0);
  EXPECT_FALSE(outOfRange.load());
  std::set<int> seen;
  for (const PricedTour& tour : plan.tours)
    seen.insert(tour.orders.begin(), tour.orders.end());
  EXPECT_EQ(seen.size(), day.orders.size());
  EXPECT_LE(plan.totalEffortMin, plan.firstComeFirstServed.totalEffortMin);
}

TEST(DaySplitHook, NoCapOrABadOneIsRefused) {
  const DayOrders day = GeneratedDayOf(9, 3);
  DaySplitSettings settings;
  EXPECT_THROW(SplitDay(day, EffortParams{}, settings), TrasorError);
  // Here a cap is present but its value is zero, so the refusal is for the value and not for a
  // missing cap.
  settings.caps.positions = 0;
  EXPECT_THROW(SplitDay(day, EffortParams{}, settings), TrasorError);
  // The cap is made valid first; otherwise its refusal could come before the ArithmeticError
  // expected below.
  settings.caps.positions = 5;
  EffortParams zeroSpeed;
  zeroSpeed.v = "0";
  EXPECT_THROW(SplitDay(day, zeroSpeed, settings), ArithmeticError);
}

}  // namespace
}  // namespace trasor
