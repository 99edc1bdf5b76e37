#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RandomBatch.h"
#include "RouteBatchFixture.h"
#include "data/Errors.h"
#include "data/NumberText.h"
#include "planner/EffortFormula.h"
#include "planner/EffortParams.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestRoute.h"

namespace trasor {
namespace {

using testing::NodeTexts;
using testing::OrderLine;
using testing::RandomBatch;
using testing::RouteTexts;
using testing::SetBatch;
using testing::SetOrderBatch;

EffortParams Params(const char* v, const char* U, const char* W, const char* q) {
  EffortParams params;
  params.v = v;
  params.U = U;
  params.W = W;
  params.q = q;
  return params;
}

std::vector<std::string> Adresy(const TSeznamd& lines) {
  std::vector<std::string> adresy;
  for (const TData& line : lines.Lines())
    adresy.push_back(line.Adresa + "/" + line.Poradi);
  return adresy;
}

TEST(ComputeRouteTest, WorkedExampleRouteNumberingAndLength) {
  TPlanner planner;
  SetBatch(planner, {"02-05-03b", "13-10-02c", "02-20-01a", "07-03-01a", "02-05-03b"});
  const auto result = planner.ComputeRoute();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(
      RouteTexts(result->route),
      (std::vector<std::string>{"08-07-01c", "07-03-01a", "02-29-01c", "02-20-01a", "02-05-03b",
                                "02-01-03a", "13-01-02a", "13-10-02c", "13-01-01a"}));
  // The copies carry the links as they stood right after the route was read.
  EXPECT_EQ(result->route[0].Pred, "8");
  EXPECT_EQ(result->route[0].Po, "3");
  EXPECT_EQ(result->route[8].Po, "99999");
  EXPECT_TRUE(result->notOnRoute.empty());
  EXPECT_EQ(planner.RouteLocked(), 1);
  EXPECT_EQ(planner.RouteReady(), 1);
  // Lines in route order, numbered with their position's place; equal numbers reversed.
  EXPECT_EQ(Adresy(planner.BatchLines()),
            (std::vector<std::string>{"07-03-01a/2", "02-20-01a/4", "02-05-03b/5", "02-05-03b/5",
                                      "13-10-02c/8"}));
  // 36.62 + 15.68 + 26.97 + 44.42 + 12.09 + 15.65 + 26.97 + 28.72, no leg back to the start.
  EXPECT_NEAR(planner.MeasureRoute(), 207.12, 0.01);
  EXPECT_EQ(planner.RouteLength(), 207);
  EXPECT_EQ(planner.Positions().RouteCount(), 9);
}

TEST(ComputeRouteTest, ASecondRouteIsRefusedUntilReset) {
  TPlanner planner;
  SetBatch(planner, {"05-05-01a"});
  ASSERT_TRUE(planner.ComputeRoute().has_value());
  ASSERT_EQ(planner.RouteLocked(), 1);
  const int length = planner.RouteLength();
  SetBatch(planner, {"13-05-01a"});  // a new import does not lift the lock
  EXPECT_FALSE(planner.ComputeRoute().has_value());
  EXPECT_EQ(planner.Positions().GetPozice(0), "05-05-01a");
  EXPECT_EQ(planner.RouteLength(), length);
  planner.Reset();
  SetBatch(planner, {"13-05-01a"});
  EXPECT_TRUE(planner.ComputeRoute().has_value());
}

TEST(ComputeRouteTest, EmptyBatchAndOnlyTheStartLeaveTheCommandOpen) {
  TPlanner planner;
  auto result = planner.ComputeRoute();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(RouteTexts(result->route), std::vector<std::string>{"08-07-01c"});
  EXPECT_EQ(planner.RouteLocked(), 0);
  EXPECT_EQ(planner.RouteReady(), 1);
  EXPECT_EQ(planner.RouteLength(), 0);
  EXPECT_FALSE(planner.RankOrders(EffortParams()));

  SetBatch(planner, {"08-07-01c", "08-07-01c"});
  result = planner.ComputeRoute();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->route.size(), 1u);
  EXPECT_EQ(planner.RouteLocked(), 0);
  EXPECT_EQ(Adresy(planner.BatchLines()), (std::vector<std::string>{"08-07-01c/1", "08-07-01c/1"}));
}

TEST(ComputeRouteTest, StartPositionInTheBatchIsNumberedOne) {
  TPlanner planner;
  SetBatch(planner, {"05-05-01a", "08-07-01c"});
  const auto result = planner.ComputeRoute();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(RouteTexts(result->route),
            (std::vector<std::string>{"08-07-01c", "05-01-01a", "05-05-01a", "05-01-02a"}));
  EXPECT_EQ(Adresy(planner.BatchLines()), (std::vector<std::string>{"08-07-01c/1", "05-05-01a/3"}));
}

// Positions that no route reaches are named, once each, in batch order.
TEST(ComputeRouteTest, PositionsOffTheRouteAreNamed) {
  TPlanner planner;
  SetBatch(planner, {"20-05-01a", "05-05-01a", "06-03-01b", "07-10-01a", "20-05-01a", "09-01-01a",
                     "21-02-01c", "20-25-02b", "01-35-01a", "07-03-01a"});
  const auto result = planner.ComputeRoute();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->notOnRoute,
            (std::vector<std::string>{"20-05-01a", "06-03-01b", "07-10-01a", "09-01-01a",
                                      "21-02-01c", "20-25-02b", "01-35-01a"}));
  EXPECT_EQ(
      RouteTexts(result->route),
      (std::vector<std::string>{"08-07-01c", "07-03-01a", "05-01-01a", "05-05-01a", "05-01-02a"}));
  // Lines off the route keep "99999" and come last.
  EXPECT_EQ(planner.BatchLines().GetPoradi(planner.BatchLines().Count() - 1), "99999");
}

// A route whose nodes are set by hand, read off its links.
void HandRoute(TPlanner& planner, const std::vector<TPozice>& nodes) {
  planner.Positions().Clear();
  for (const TPozice& node : nodes)
    planner.Positions().AddPozice(node.Pozice, node.Hranicni, node.Pred, node.Po, node.Ulice);
  planner.Positions().ExtractRoute();
}

TEST(MeasureRouteTest, LegRules) {
  TPlanner planner;
  // Start, boundary node of aisle 3, inner node of aisle 3: map leg plus walk, no way back.
  SetBatch(planner, {"05-05-01a"});
  HandRoute(planner, {{"08-07-01c", "1", "0", "1", "0"},
                      {"05-01-01a", "1", "0", "2", "3"},
                      {"05-05-01a", "0", "1", "99999", "3"}});
  EXPECT_EQ(planner.MeasureRoute(),
            static_cast<float>(planner.MapDistance(0, 1) + planner.AisleDistance(1, 2)));

  // An inner node of aisle 1 followed by an inner node of aisle 4 adds nothing.
  HandRoute(planner, {{"08-07-01c", "1", "0", "1", "0"},
                      {"01-10-01b", "0", "0", "2", "1"},
                      {"13-05-01a", "0", "1", "99999", "4"}});
  EXPECT_EQ(planner.MeasureRoute(), 0.0f);

  // 03-01-02a follows 03-01-01a in aisle 2 and no line names it: skipped, and the next leg is
  // measured from 03-01-01a.
  SetBatch(planner, {"03-01-01a", "13-01-01a"});
  HandRoute(planner, {{"08-07-01c", "1", "0", "1", "0"},
                      {"03-01-01a", "1", "0", "2", "2"},
                      {"03-01-02a", "1", "1", "3", "2"},
                      {"13-01-01a", "1", "2", "99999", "4"}});
  const float first = planner.MapDistance(0, 1);
  EXPECT_EQ(planner.MeasureRoute(), first + planner.MapDistance(1, 3));
  // Named by a batch line, the same node is walked to.
  SetBatch(planner, {"03-01-01a", "03-01-02a", "13-01-01a"});
  EXPECT_EQ(planner.MeasureRoute(),
            (first + planner.AisleDistance(1, 2)) + planner.MapDistance(2, 3));
}

// Slot steps at one map place are whole metres and at one aisle place 1,75 m, so these hand-made
// routes are exactly 12,5 m and 13,5 m long.
TEST(MeasureRouteTest, HalfMetresRoundToEven) {
  TPlanner planner;
  HandRoute(planner, {{"08-07-01c", "1", "0", "1", "0"},
                      {"08-07-10c", "1", "0", "2", "0"},
                      {"08-07-05c", "0", "1", "3", "3"},
                      {"08-07-07c", "0", "2", "99999", "3"}});
  EXPECT_EQ(planner.MeasureRoute(), 12.5f);
  EXPECT_EQ(RoundHalfEven(planner.MeasureRoute()), 12);
  planner.Positions().Clear();
  HandRoute(planner, {{"08-07-01c", "1", "0", "1", "0"},
                      {"08-07-11c", "1", "0", "2", "0"},
                      {"08-07-05c", "0", "1", "3", "3"},
                      {"08-07-07c", "0", "2", "99999", "3"}});
  EXPECT_EQ(planner.MeasureRoute(), 13.5f);
  EXPECT_EQ(RoundHalfEven(planner.MeasureRoute()), 14);
}

TEST(BatchEffortTest, WorkedEfforts) {
  TPlanner planner;
  SetBatch(planner, {"05-05-01a", "05-06-01a", "12-10-01b", "13-05-01a"});
  planner.SetRouteLength(18);
  EXPECT_EQ(planner.BatchEffort(Params("0,2", "0", "0", "10")), 1.0f);  // x just below 1,5
  planner.SetRouteLength(75);
  EXPECT_EQ(planner.BatchEffort(Params("0,5", "0", "0", "10")), 2.0f);  // 2,5 to even
  planner.SetRouteLength(100);
  EXPECT_EQ(planner.BatchEffort(EffortParams()), 13.0f);  // 12,63...
  EXPECT_EQ(planner.Positions().Count(), 4);
  EXPECT_EQ(planner.Positions().GetPred(0), "99999");
}

TEST(BatchEffortTest, CountsDistinctPositions) {
  TPlanner planner;
  SetBatch(planner, {"05-05-01a", "05-05-01a", "13-05-01a", "05-05-01a"});
  planner.SetRouteLength(0);
  // 30 s at each of n positions: 1 min for n = 2.
  EXPECT_EQ(planner.BatchEffort(Params("1", "30", "0", "1")), 1.0f);
}

TEST(BatchEffortTest, DivisionByZeroIsAnError) {
  TPlanner planner;
  SetBatch(planner, {"05-05-01a"});
  planner.SetRouteLength(10);
  EXPECT_THROW(planner.BatchEffort(Params("0", "60", "45", "10")), ArithmeticError);
  EXPECT_THROW(planner.BatchEffort(Params("0,2", "60", "45", "0")), ArithmeticError);
  EXPECT_EQ(planner.Positions().Count(), 1);  // rebuilt before the formula fails
  // 0 / 0: no route length and no position.
  SetBatch(planner, {});
  planner.SetRouteLength(0);
  EXPECT_THROW(planner.BatchEffort(Params("0", "60", "45", "10")), ArithmeticError);
  EXPECT_THROW(planner.BatchEffort(Params("0,2", "60", "45", "0")), ArithmeticError);
}

TEST(BatchEffortTest, ABadParameterFailsAtItsConversion) {
  TPlanner planner;
  SetBatch(planner, {"05-05-01a"});
  ASSERT_TRUE(planner.ComputeRoute().has_value());
  ASSERT_EQ(planner.Positions().Count(), 4);  // routed: place, two end nodes, start
  EXPECT_THROW(planner.BatchEffort(Params("0.2", "60", "45", "10")), ConversionError);
  EXPECT_EQ(planner.Positions().Count(), 4);
  EXPECT_EQ(planner.Positions().RouteCount(), 4);
  EXPECT_THROW(planner.BatchEffort(Params("0,2", "60", "x", "10")), ConversionError);
  EXPECT_EQ(planner.Positions().Count(), 1);
  EXPECT_EQ(planner.Positions().RouteCount(), 0);
  EXPECT_EQ(planner.RouteLocked(), 1);
}

// What ends the effort, in Czech and naming the parameter, alike for the batch effort and for the
// shortest route's effort, which share the formula.
TEST(BatchEffortTest, ParameterErrorsNameTheParameterInCzech) {
  enum Kind { kConversion, kArithmetic };
  const std::string digits300 = "1" + std::string(299, '0');
  const std::string denormalV = "0," + std::string(39, '0') + "1";  // 1e-40: L / v beyond a float
  const struct {
    EffortParams params;
    Kind kind;
    std::string message;
  } cases[] = {
      {Params("ab", "60", "45", "10"), kConversion,
       "'ab' není platné číslo (očekává se např. 0,2)"},
      {Params("0.2", "60", "45", "10"), kConversion,
       "'0.2' není platné číslo (očekává se např. 0,2)"},
      {Params("0,2", "60", "45", "x"), kConversion, "'x' není platné číslo (očekává se např. 0,2)"},
      {Params("0", "60", "45", "10"), kArithmetic, "Dělení nulou: rychlost pojezdu v nesmí být 0."},
      {Params("-0", "60", "45", "10"), kArithmetic,
       "Dělení nulou: rychlost pojezdu v nesmí být 0."},
      {Params("0,2", "60", "45", "0"), kArithmetic,
       "Dělení nulou: počet pozic na paletu q nesmí být 0."},
      {Params("-1", "60", "45", "10"), kArithmetic, "Rychlost pojezdu v musí být kladné číslo."},
      {Params("0,2", "-100000", "45", "10"), kArithmetic, "Doba na pozici U nesmí být záporná."},
      {Params("0,2", "60", "-1", "10"), kArithmetic, "Doba na výměnu palety W nesmí být záporná."},
      {Params("0,2", "60", "45", "-1"), kArithmetic,
       "Počet pozic na paletu q musí být kladné číslo."},
      {Params("0,2", digits300.c_str(), "45", "10"), kArithmetic,
       "Doba na pozici U je příliš velké číslo."},
      {Params(digits300.c_str(), "60", "45", "10"), kArithmetic,
       "Rychlost pojezdu v je příliš velké číslo."},
      {Params("0,2", "60", "45", digits300.c_str()), kArithmetic,
       "Počet pozic na paletu q je příliš velké číslo."},
      {Params(denormalV.c_str(), "60", "45", "10"), kArithmetic,
       "Náročnost dávky vychází příliš velká; zkontrolujte parametry v, U, W a q."},
  };
  TPlanner planner;
  SetBatch(planner, {"05-05-01a", "13-05-01a"});
  planner.SetRouteLength(10);
  for (const auto& c : cases) {
    const auto expectFailure = [&c](const std::function<void()>& run, const char* who) {
      try {
        run();
        ADD_FAILURE() << who << " accepted " << c.message;
      } catch (const ConversionError& error) {
        EXPECT_EQ(c.kind, kConversion) << who << " " << c.message;
        EXPECT_EQ(error.what(), c.message) << who;
      } catch (const ArithmeticError& error) {
        EXPECT_EQ(c.kind, kArithmetic) << who << " " << c.message;
        EXPECT_EQ(error.what(), c.message) << who;
      }
    };
    expectFailure([&] { planner.BatchEffort(c.params); }, "BatchEffort");
    expectFailure([&] { planner.ComputeShortestRoute(c.params); }, "ComputeShortestRoute");
  }
  // No time at a position and no pallet change are valid: only the travel counts then.
  planner.SetRouteLength(120);
  EXPECT_EQ(planner.BatchEffort(Params("1", "0", "0", "10")), 2.0f);
}

TEST(BatchEffortTest, AParameterBeyondTheFloatRangeBecomesInfinite) {
  const long double max = std::numeric_limits<float>::max();
  const long double halfLastUnit = std::ldexp(1.0L, 103);
  EXPECT_EQ(SingleParameter(max + halfLastUnit / 2), std::numeric_limits<float>::max());
  EXPECT_EQ(SingleParameter(max + halfLastUnit), std::numeric_limits<float>::infinity());
  EXPECT_EQ(SingleParameter(-1e300L), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(SingleParameter(0.2L), 0.2f);
}

// 20 distinct positions of aisle 3: rack row 05 sections 1 to 20.
std::vector<std::string> Row5Places(int count) {
  std::vector<std::string> places;
  for (int s = 1; s <= count; ++s)
    places.push_back((s < 10 ? "05-0" : "05-") + std::to_string(s) + "-01b");
  return places;
}

// A routed planner (the lock set by hand) with route length 0: the effort is U * n / 60.
void RoutedWithoutLength(TPlanner& planner) {
  planner.SetRouteLocked(1);
  planner.SetRouteLength(0);
}

TEST(OrderSavingsTest, ShareRoundedToSingle) {
  TPlanner planner;
  const std::vector<std::string> p = Row5Places(20);
  std::vector<OrderLine> lines = {{"A", p[0]}, {"B", p[1]}, {"B", p[2]}, {"B", p[2]}};
  for (int i = 3; i < 20; ++i)
    lines.push_back({"C", p[static_cast<std::size_t>(i)]});
  lines.push_back({"D", p[3]});
  SetOrderBatch(planner, lines);
  RoutedWithoutLength(planner);
  // E = 159 * 20 / 60 = 53 min, b = 20: share = single(2,65), just above 2,65.
  ASSERT_TRUE(planner.RankOrders(Params("1", "159", "0", "1")));
  const TSeznamo& orders = planner.Orders();
  ASSERT_EQ(orders.Count(), 4);
  const char* expected[][2] = {{"C", "42"}, {"B", "5"}, {"A", "3"}, {"D", "0"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(orders.GetObjednavka(i), expected[i][0]);
    EXPECT_EQ(orders.GetUspora(i), expected[i][1]) << expected[i][0];
  }
  for (const TData& line : planner.BatchLines().Lines())
    EXPECT_EQ(line.Test, "0");
  // Positions holds the batch without the last order worked out (D): D's place is C's too.
  EXPECT_EQ(planner.Positions().Count(), 20);
}

TEST(OrderSavingsTest, TiesToEvenAndEqualSavingsReversed) {
  TPlanner planner;
  const std::vector<std::string> p = Row5Places(4);
  SetOrderBatch(planner, {{"A", p[0]}, {"B", p[1]}, {"B", p[2]}, {"B", p[3]}});
  RoutedWithoutLength(planner);
  // E = 150 * 4 / 60 = 10 min, b = 4: share 2,5.
  ASSERT_TRUE(planner.RankOrders(Params("1", "150", "0", "1")));
  ASSERT_EQ(planner.Orders().Count(), 2);
  EXPECT_EQ(planner.Orders().GetObjednavka(0), "B");
  EXPECT_EQ(planner.Orders().GetUspora(0), "8");  // 7,5
  EXPECT_EQ(planner.Orders().GetUspora(1), "2");  // 2,5
  // The last order worked out is B: Positions holds A's place alone.
  ASSERT_EQ(planner.Positions().Count(), 1);
  EXPECT_EQ(planner.Positions().GetPozice(0), p[0]);

  TPlanner equal;
  SetOrderBatch(equal, {{"X", p[0]}, {"Y", p[1]}, {"Z", p[2]}, {"Z", p[3]}, {"X", p[0]}});
  RoutedWithoutLength(equal);
  ASSERT_TRUE(equal.RankOrders(Params("1", "150", "0", "1")));
  EXPECT_EQ(equal.Orders().GetObjednavka(0), "Z");
  EXPECT_EQ(equal.Orders().GetObjednavka(1), "Y");
  EXPECT_EQ(equal.Orders().GetObjednavka(2), "X");
}

TEST(OrderSavingsTest, RefusedBeforeARouteAndWorkedOutOnce) {
  TPlanner planner;
  SetOrderBatch(planner, {{"7", "05-05-01a"}, {"5", "13-05-01a"}, {"7", "12-03-01c"}});
  EXPECT_FALSE(planner.RankOrders(EffortParams()));
  EXPECT_EQ(planner.Orders().Count(), 0);
  ASSERT_TRUE(planner.ComputeRoute().has_value());
  ASSERT_TRUE(planner.RankOrders(EffortParams()));
  const std::vector<TObjednavka> first = planner.Orders().Records();
  ASSERT_EQ(first.size(), 2u);
  // Other parameters change nothing: the list is shown as it stands.
  ASSERT_TRUE(planner.RankOrders(Params("5", "1", "1", "1")));
  ASSERT_EQ(planner.Orders().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(planner.Orders().GetObjednavka(i), first[static_cast<std::size_t>(i)].Objednavka);
    EXPECT_EQ(planner.Orders().GetUspora(i), first[static_cast<std::size_t>(i)].Uspora);
  }
  // After Reset, a new batch and a new route, the list is worked out anew.
  planner.Reset();
  SetOrderBatch(planner, {{"3", "05-05-01a"}});
  ASSERT_TRUE(planner.ComputeRoute().has_value());
  ASSERT_TRUE(planner.RankOrders(EffortParams()));
  ASSERT_EQ(planner.Orders().Count(), 1);
  EXPECT_EQ(planner.Orders().GetObjednavka(0), "3");
  EXPECT_NE(planner.Orders().GetUspora(0), "0");
}

TEST(OrderSavingsTest, AFailedEffortLeavesTheOrdersUnvalued) {
  TPlanner planner;
  SetOrderBatch(planner,
                {{"7", "05-05-01a"}, {"5", "13-05-01a"}, {"7", "12-03-01c"}, {"9", "05-05-01a"}});
  RoutedWithoutLength(planner);
  EXPECT_THROW(planner.RankOrders(Params("0", "60", "45", "10")), ArithmeticError);
  ASSERT_EQ(planner.Orders().Count(), 3);
  const char* numbers[] = {"7", "5", "9"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(planner.Orders().GetObjednavka(i), numbers[i]);
    EXPECT_EQ(planner.Orders().GetUspora(i), "0");
  }
  for (const TData& line : planner.BatchLines().Lines())
    EXPECT_EQ(line.Test, "0");
  EXPECT_TRUE(planner.RankOrders(EffortParams()));
  EXPECT_EQ(planner.Orders().GetUspora(0), "0");
}

// "Hodnota objednávek" as its steps read, on a planner of its own with the same lines: every order
// found by a scan from the first record, and for every order its lines taken out and the node set
// built anew. The ranked list and the node set it leaves.
struct LiteralSavings {
  std::vector<std::pair<std::string, std::string>> ranked;
  std::vector<std::string> nodes;
};

LiteralSavings RankOrdersLiterally(const TSeznamd& lines, int routeLength,
                                   const EffortParams& params) {
  TPlanner planner;
  for (const TData& line : lines.Lines())
    planner.BatchLines().AddData(line.Objednavka, line.Adresa, line.Pnc, line.Popis, line.Kusu,
                                 line.Poradi, line.Test);
  planner.SetRouteLength(routeLength);
  std::vector<std::pair<std::string, std::string>> orders;
  const auto setUspora = [&orders](const std::string& order, const std::string& saving) {
    for (auto& record : orders) {
      if (record.first == order) {
        record.second = saving;
        return;
      }
    }
    orders.emplace_back(order, saving);
  };
  for (const TData& line : planner.BatchLines().Lines())
    setUspora(line.Objednavka, "0");
  const float effort = planner.BatchEffort(params);
  planner.Positions().Clear();
  planner.BuildNodes();
  const int b = planner.Positions().Count();
  const float share = static_cast<float>(static_cast<long double>(effort) / b);
  TSeznamd& batch = planner.BatchLines();
  for (std::size_t o = 0; o < orders.size(); ++o) {
    const std::string order = orders[o].first;
    std::vector<int> remembered;
    for (int i = 0; i < batch.Count(); ++i) {
      if (batch.GetObjednavka(i) == order) {
        batch.SetTest(i, "1");
        remembered.push_back(i);
      }
    }
    planner.Positions().Clear();
    planner.BuildNodes();
    const long double saving =
        RoundHalfEven(static_cast<long double>(b - planner.Positions().Count()) *
                      static_cast<long double>(share));
    setUspora(order, FormatInt(static_cast<long long>(saving)));
    for (auto i = remembered.rbegin(); i != remembered.rend(); ++i)
      batch.SetTest(*i, "0");
  }
  TSeznamo sorted;
  for (const auto& [order, saving] : orders)
    sorted.SetUspora(order, saving);
  sorted.SortByUspora();
  LiteralSavings literal;
  for (const TObjednavka& record : sorted.Records())
    literal.ranked.emplace_back(record.Objednavka, record.Uspora);
  literal.nodes = NodeTexts(planner.Positions());
  return literal;
}

// The savings counted as lines are switched give the list of the literal steps, on routed batches
// with many orders sharing positions and on one with a thousand orders.
TEST(OrderSavingsTest, AgreesWithTheLiteralStepsOnBatchesWithManyOrders) {
  struct Shape {
    int lines, orders, places;
  };
  for (const Shape shape : {Shape{40, 12, 25}, Shape{300, 150, 120}, Shape{1500, 1000, 700}}) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::to_string(shape.orders) + " orders, seed " + std::to_string(seed));
      RandomBatch random(seed * 7919u + static_cast<std::uint32_t>(shape.lines));
      TPlanner planner;
      SetOrderBatch(planner, random.Lines(shape.lines, shape.orders, shape.places));
      ASSERT_TRUE(planner.ComputeRoute().has_value());
      const TSeznamd routed = planner.BatchLines();
      const EffortParams params = Params("0,2", "60", "45", "10");
      ASSERT_TRUE(planner.RankOrders(params));
      const LiteralSavings literal = RankOrdersLiterally(routed, planner.RouteLength(), params);
      std::vector<std::pair<std::string, std::string>> ranked;
      for (const TObjednavka& record : planner.Orders().Records())
        ranked.emplace_back(record.Objednavka, record.Uspora);
      EXPECT_EQ(ranked, literal.ranked);
      EXPECT_EQ(NodeTexts(planner.Positions()), literal.nodes);
      if (shape.lines <= 300)
        continue;  // the literal steps are quadratic: one large batch is enough
      break;
    }
  }
}

// Without any line in the node set there is no share per position to hand out.
TEST(OrderSavingsTest, NoPositionAtAllIsADivisionByZero) {
  TPlanner planner;
  planner.BatchLines().AddData("7", "05-05-01a", "", "", "1", "99999", "1");
  RoutedWithoutLength(planner);
  EXPECT_THROW(planner.RankOrders(Params("1", "60", "0", "1")), ArithmeticError);
}

}  // namespace
}  // namespace trasor
