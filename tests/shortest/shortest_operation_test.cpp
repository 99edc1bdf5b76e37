#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ExampleBatch.h"
#include "ShortestTestSupport.h"
#include "data/CellTable.h"
#include "data/Errors.h"
#include "planner/EffortFormula.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestRoute.h"

namespace trasor {
namespace {

struct PlannerState {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::vector<std::string>> nodes;
  std::vector<int> route;
  int routeLocked, routeReady, routeLength, orders;

  bool operator==(const PlannerState&) const = default;
};

PlannerState StateOf(const TPlanner& planner) {
  PlannerState state{{},
                     {},
                     {},
                     planner.RouteLocked(),
                     planner.RouteReady(),
                     planner.RouteLength(),
                     planner.Orders().Count()};
  for (const TData& d : planner.BatchLines().Lines())
    state.lines.push_back({d.Objednavka, d.Adresa, d.Pnc, d.Popis, d.Kusu, d.Poradi, d.Test});
  for (const TPozice& p : planner.Positions().Nodes())
    state.nodes.push_back({p.Pozice, p.Hranicni, p.Pred, p.Po, p.Ulice});
  for (int i = 0; i < planner.Positions().RouteCount(); ++i)
    state.route.push_back(planner.Positions().RouteAt(i));
  return state;
}

class ComputeShortestRouteTest : public ::testing::Test {
 protected:
  ComputeShortestRouteTest() : planner_([] { return 0.0; }) {
    planner_.LoadBatch(testing::ExampleBatch());
  }

  // "Optimální cesta" as the window runs it: the route, then the effort.
  RouteResult RunTheRouteCommand() {
    std::optional<RouteResult> route = planner_.ComputeRoute();
    EXPECT_TRUE(route.has_value());
    planner_.BatchEffort({});
    return *route;
  }

  TPlanner planner_;
};

TEST_F(ComputeShortestRouteTest, ChangesNoPlannerStateBeforeOrAfterTheRouteCommand) {
  const PlannerState imported = StateOf(planner_);
  planner_.ComputeShortestRoute({});
  EXPECT_EQ(StateOf(planner_), imported);
  RunTheRouteCommand();
  planner_.ComputeRoute();  // refused: the route is locked, Positions hold the batch alone
  const PlannerState routed = StateOf(planner_);
  planner_.ComputeShortestRoute({});
  EXPECT_EQ(StateOf(planner_), routed);
}

// Before the route command the comparison plans the lines as they stand, which is the route the
// command then lays out; after it, the lines are in route order and the route shown is used.
TEST_F(ComputeShortestRouteTest, ComparesWithTheRouteTheRouteCommandShows) {
  const ShortestRoutes before = planner_.ComputeShortestRoute({});
  const RouteResult route = RunTheRouteCommand();
  const ShortestRoutes after = planner_.ComputeShortestRoute({});
  EXPECT_EQ(before.plannedOpenM, route.lengthM);
  EXPECT_EQ(after.plannedOpenM, route.lengthM);
  EXPECT_EQ(std::nearbyint(after.plannedOpenM), planner_.RouteLength());
  EXPECT_EQ(after.plannedRoundTripM, before.plannedRoundTripM);
  EXPECT_GT(after.plannedRoundTripM, after.plannedOpenM);
  EXPECT_EQ(after.notOnRoute, route.notOnRoute);
  EXPECT_LE(after.open.lengthExactM, after.plannedOpenM + 1);
  EXPECT_LE(after.roundTrip.lengthExactM, after.plannedRoundTripM + 1);
  EXPECT_EQ(after.open.lengthExactM, before.open.lengthExactM);
}

// A new batch imported over a routed one (the lock stays until Reset) is compared with the route
// the planner would lay out for it, not with the old route.
TEST_F(ComputeShortestRouteTest, ANewBatchIsNotComparedWithTheOldRoute) {
  RunTheRouteCommand();
  const CellTable other{{"1", "05-03-02b", "x", "y", "1"},
                        {"1", "13-20-01c", "x", "y", "2"},
                        {"2", "02-05-03b", "x", "y", "1"}};
  planner_.LoadBatch(other);
  TPlanner fresh([] { return 0.0; });
  fresh.LoadBatch(other);
  const float expected = fresh.ComputeRoute()->lengthM;
  EXPECT_EQ(planner_.ComputeShortestRoute({}).plannedOpenM, expected);
}

TEST_F(ComputeShortestRouteTest, EffortFollowsTheBatchEffortFormula) {
  const ShortestRoutes routes = planner_.ComputeShortestRoute({});
  int distinct = 0;
  std::vector<std::string> seen;
  for (const TData& d : planner_.BatchLines().Lines()) {
    if (d.Test == "0" && std::find(seen.begin(), seen.end(), d.Adresa) == seen.end()) {
      seen.push_back(d.Adresa);
      ++distinct;
    }
  }
  const auto n = static_cast<float>(distinct);
  EXPECT_EQ(routes.open.effortMin,
            EffortFormula(static_cast<float>(routes.open.lengthM), 0.2f, 60, n, 45, 10));
  EXPECT_EQ(routes.roundTrip.effortMin,
            EffortFormula(static_cast<float>(routes.roundTrip.lengthM), 0.2f, 60, n, 45, 10));
  // Travel alone at 0,5 m/s: whole minutes of the whole metres.
  const ShortestRoutes travel = planner_.ComputeShortestRoute({"0,5", "0", "0", "10"});
  EXPECT_EQ(travel.roundTrip.effortMin, std::nearbyint(travel.roundTrip.lengthM / 0.5 / 60));
}

TEST_F(ComputeShortestRouteTest, ParameterFaultsEndTheOperation) {
  const PlannerState imported = StateOf(planner_);
  EXPECT_THROW(planner_.ComputeShortestRoute({"rychle", "60", "45", "10"}), ConversionError);
  EXPECT_THROW(planner_.ComputeShortestRoute({"0,2", "60", "45", "deset"}), ConversionError);
  EXPECT_THROW(planner_.ComputeShortestRoute({"0", "60", "45", "10"}), ArithmeticError);
  EXPECT_THROW(planner_.ComputeShortestRoute({"0,2", "60", "45", "0"}), ArithmeticError);
  EXPECT_EQ(StateOf(planner_), imported);
}

// A stop asked for before the search begins still gives whole routes: the best start tours,
// through every position a walk reaches, marked as stopped early. Reports carry the best length.
TEST(ComputeShortestRoute, AStopGivesTheBestRoutesFoundSoFar) {
  TPlanner planner([] { return 0.0; });
  for (const std::string& pozice : testing::RandomBatch(11, 60))
    planner.BatchLines().AddData("1", pozice, "x", "y", "1", "99999", "0");
  std::atomic<bool> stop{false};
  std::vector<ProgressReport> reports;
  ProgressHook hook{[&](const ProgressReport& r) {
                      reports.push_back(r);
                      stop = true;
                    },
                    &stop};
  const ShortestRoutes stopped = planner.ComputeShortestRoute({}, hook);
  const ShortestRoutes whole = planner.ComputeShortestRoute({});
  EXPECT_TRUE(stopped.open.stoppedEarly);
  EXPECT_FALSE(whole.open.stoppedEarly);
  ASSERT_FALSE(reports.empty());
  ASSERT_TRUE(reports.front().bestLengthM.has_value());
  for (const ShortestPath* path : {&stopped.open, &stopped.roundTrip}) {
    std::set<std::string> served;
    for (const ShortestStop& s : path->stops) {
      if (s.batchPosition)
        served.insert(s.pozice);
    }
    EXPECT_EQ(served.size(), 60u - stopped.notOnRoute.size());
  }
  EXPECT_GE(stopped.open.lengthExactM, whole.open.lengthExactM);
}

// A stop asked for at the first report of a large batch, after the starts have reached their
// local optima, still gives whole routes through every position with a bound; the effort the
// planner hands on scales the work: effort 0 takes no kicks, so its routes are never shorter.
TEST(ComputeShortestRoute, AStopOnALargeBatchAndTheEffortLevel) {
  TPlanner planner([] { return 0.0; });
  const std::vector<std::string> batch = testing::RandomBatch(12, 650);
  for (const std::string& pozice : batch)
    planner.BatchLines().AddData("1", pozice, "x", "y", "1", "99999", "0");
  std::atomic<bool> stop{false};
  ProgressHook hook{[&](const ProgressReport&) { stop = true; }, &stop};
  const ShortestRoutes stopped = planner.ComputeShortestRoute({}, hook);
  const ShortestRoutes construction = planner.ComputeShortestRoute({}, {}, 0);
  const ShortestRoutes searched = planner.ComputeShortestRoute({});
  EXPECT_TRUE(stopped.open.stoppedEarly);
  EXPECT_FALSE(construction.open.stoppedEarly);
  for (const ShortestRoutes* routes : {&stopped, &construction, &searched}) {
    for (const ShortestPath* path : {&routes->open, &routes->roundTrip}) {
      std::multiset<std::string> served;
      for (const ShortestStop& s : path->stops) {
        if (s.batchPosition)
          served.insert(s.pozice);
      }
      EXPECT_EQ(served, std::multiset<std::string>(batch.begin(), batch.end()));
      ASSERT_TRUE(path->lowerBoundM.has_value());
      EXPECT_LE(*path->lowerBoundM, path->lengthExactM);
    }
  }
  EXPECT_LE(searched.open.lengthExactM, construction.open.lengthExactM);
  EXPECT_LE(searched.roundTrip.lengthExactM, construction.roundTrip.lengthExactM);
}

TEST(ComputeShortestRoute, AnEmptyBatchGivesTheStartAlone) {
  const TPlanner planner([] { return 0.0; });
  const ShortestRoutes routes = planner.ComputeShortestRoute({});
  ASSERT_EQ(routes.open.stops.size(), 1u);
  EXPECT_EQ(routes.open.stops[0].pozice, "08-07-01c");
  EXPECT_EQ(routes.roundTrip.stops.size(), 1u);
  EXPECT_EQ(routes.open.lengthM, 0);
  EXPECT_TRUE(routes.open.exact);
  EXPECT_EQ(routes.plannedOpenM, 0);
  EXPECT_EQ(routes.plannedRoundTripM, 0);
}

// Places that no walk reaches are the ones the route command leaves off, named once each in
// batch order; lines taken out (Test "1") are not positions of the batch.
TEST(ComputeShortestRoute, NamesThePositionsLeftOffAsTheRouteCommandDoes) {
  TPlanner planner([] { return 0.0; });
  for (const char* pozice :
       {"06-01-01a", "05-03-02b", "20-04-01c", "06-01-01a", "07-12-01b", "13-20-01c", "21-02-02a"})
    planner.BatchLines().AddData("1", pozice, "x", "y", "1", "99999", "0");
  planner.BatchLines().AddData("2", "09-01-01a", "x", "y", "1", "99999", "1");
  const ShortestRoutes routes = planner.ComputeShortestRoute({});
  const std::vector<std::string> expected{"06-01-01a", "20-04-01c", "07-12-01b", "21-02-02a"};
  EXPECT_EQ(routes.notOnRoute, expected);
  EXPECT_EQ(planner.ComputeRoute()->notOnRoute, expected);
}

}  // namespace
}  // namespace trasor
