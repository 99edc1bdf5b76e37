/*
 * Runs the planner on pseudo-random batches and checks what must hold for whatever is drawn.
 * CheckBatch tests the finished route, its lengths and the order ranking for consistency. The two
 * Literal functions redo the in-aisle stage and the tour with plain sorted candidate lists, and
 * their links are compared node by node with the planner's. The last tests compare the cached leg
 * costs of AisleLegCosts and TourLegCosts with freshly computed distances. Seeds come from fixed
 * ranges and are written into the failure trace, so a failing batch can be drawn again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RandomBatch.h"
#include "RouteBatchFixture.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"
#include "route/AisleLegCosts.h"
#include "route/TourLegCosts.h"
#include "route/uHrany.h"
#include "warehouse/Address.h"
#include "warehouse/Distances.h"

namespace trasor {
namespace {

using testing::OrderLine;
using testing::RandomBatch;
using testing::SetOrderBatch;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kBatches = 1000;  // every access is checked: fewer batches
#else
constexpr int kBatches = 2000;
#endif

// Reachable: a place of an aisle, or a boundary place of the map.
bool Reachable(const TPlanner& planner, const std::string& address) {
  // Outside the aisles a place is routed only as a boundary node, which needs a map entry:
  // 07-03-01a qualifies, while 07-10-01a lies beyond the map places of its row.
  return AisleOfRowNumber(RackRowOf(address)) != 0 ||
         planner.Map().IndexOfPozice(MapKeyOf(address)) != kNone;
}

void CheckBatch(std::uint32_t seed) {
  RandomBatch random(seed);
  const int lines = 1 + random.Below(60);
  // The places' count drawn before the orders', as the batches were first drawn.
  const int placeCount = 1 + random.Below(lines);
  const int orderCount = 1 + random.Below(8);
  const std::vector<OrderLine> batch = random.Lines(lines, orderCount, placeCount);
  TPlanner planner;
  SetOrderBatch(planner, batch);
  const auto result = planner.ComputeRoute();
  ASSERT_TRUE(result.has_value());
  const std::vector<TPozice>& route = result->route;
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.front().Pozice, "08-07-01c");
  std::set<std::string> onRoute;
  std::set<int> indices;
  for (int p = 0; p < planner.Positions().RouteCount(); ++p) {
    const int node = planner.Positions().RouteAt(p);
    // A repeated node would mean a loop in the links. The next check also refuses two different
    // nodes with the same address, as a wrongly placed twin would give.
    EXPECT_TRUE(indices.insert(node).second) << "node " << node << " twice";
    EXPECT_TRUE(onRoute.insert(planner.Positions().GetPozice(node)).second);
    // The start is its own predecessor, so the backward links are compared from the second place
    // on.
    if (p > 0) {
      EXPECT_EQ(planner.Positions().PredNumber(node), planner.Positions().RouteAt(p - 1));
    }
  }
  EXPECT_EQ(route.back().Po, "99999");
  std::set<std::string> named(result->notOnRoute.begin(), result->notOnRoute.end());
  EXPECT_EQ(named.size(), result->notOnRoute.size());
  for (const OrderLine& line : batch) {
    const bool reached = onRoute.count(line.address) != 0;
    if (Reachable(planner, line.address)) {
      EXPECT_TRUE(reached) << line.address << " is not on the route";
    }
    // Exactly one of the two must hold: a place is on the route or it is reported in notOnRoute,
    // never both and never neither.
    EXPECT_NE(reached, named.count(line.address) != 0) << line.address;
  }
  const float length = planner.MeasureRoute();
  EXPECT_TRUE(std::isfinite(length));
  EXPECT_GE(length, 0.0f);
  EXPECT_GE(planner.RouteLength(), 0);
  EXPECT_TRUE(std::isfinite(planner.BatchEffort(EffortParams())));
  EXPECT_EQ(planner.Edges(), nullptr);

  ASSERT_TRUE(planner.RankOrders(EffortParams()));
  // Ranking has to keep the set of orders: none twice, none lost and none that the batch does not
  // name.
  std::set<std::string> orders;
  for (const TObjednavka& order : planner.Orders().Records())
    EXPECT_TRUE(orders.insert(order.Objednavka).second) << order.Objednavka << " twice";
  std::set<std::string> batchOrders;
  for (const OrderLine& line : batch)
    batchOrders.insert(line.order);
  EXPECT_EQ(orders, batchOrders);
  for (const TData& line : planner.BatchLines().Lines())
    EXPECT_EQ(line.Test, "0");
}

TEST(RoutePropertyTest, RandomBatchesGiveWholeRoutes) {
  for (int i = 0; i < kBatches; ++i) {
    // Derived from the loop index, so each run draws the same batches and the traced number is
    // enough to repeat one.
    const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(i);
    SCOPED_TRACE("replay with seed " + std::to_string(seed));
    // An exception is turned into a test failure here, inside the scope of the trace, so that the
    // report still names the seed.
    try {
      CheckBatch(seed);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "threw: " << error.what();
    }
    // An ASSERT in CheckBatch returns only from that function. Stopping here keeps the report to
    // the first failing batch.
    if (HasFailure())
      break;
  }
}

// The in-aisle stage as its steps read, one sorted candidate list per choice and every distance
// asked anew. False when an aisle has unrouted nodes but no current node (the aisles that need a
// twin exit, which this literal form leaves unfinished).
bool LiteralSequenceInsideAisles(TPlanner& planner) {
  TSeznamp& nodes = planner.Positions();
  const int n = nodes.Count();
  auto number = [](const std::string& text) { return ParseInt(text); };
  // Gives the last tour node a successor, so that the aisle it lies in has an exit node too.
  planner.CloseTourAtStart();
  for (int aisle = 1; aisle <= 7; ++aisle) {
    // The mode depends on the entry and exit nodes, which show only once the links inside the
    // aisle are cut.
    planner.DetachAisleLinks(aisle);
    const int mode = planner.ChooseAisleMode(aisle);
    while (nodes.AisleHasUnlinked(aisle)) {
      TSeznamh edges;
      int current = -1;
      // The end of the chain laid so far is a node of the aisle with a Pred and no Po. At first
      // this is the entry; after each link it is the node just added. The exit never qualifies,
      // since it kept its Po.
      for (int j = 0; j < n && current < 0; ++j) {
        if (number(nodes.GetUlice(j)) == aisle && number(nodes.GetPred(j)) < 99999 &&
            number(nodes.GetPo(j)) == 99999) {
          current = j;
        }
      }
      if (current < 0)
        return false;
      // Candidates are the nodes still without a Pred. The exit is among them and has to be held
      // back by the choice below.
      for (int k = 0; k < n; ++k) {
        if (number(nodes.GetPred(k)) == 99999 && number(nodes.GetUlice(k)) == aisle)
          edges.AddHrana(current, k, planner.AisleDistance(current, k));
      }
      edges.SortByDelka();
      int chosen = -1;
      for (int i = 0; i < edges.Count() && chosen < 0; ++i) {
        const int from = edges.GetZ(i);
        const int to = edges.GetDo(i);
        // Mode 1 looks for the nearest node more than 0.94 m farther from the exit than the
        // current one. One place step of 0.93 m does not count as farther, two steps (1.86 m) do.
        // The sum is not rounded back to float before the comparison. Mode 0 looks for the nearest
        // node of the same rack row that is not the exit.
        const bool meets =
            mode == 1 ? static_cast<long double>(planner.ExitDistance(from)) + 0.94L <
                            planner.ExitDistance(to)
                      : RackRowOf(nodes.GetPozice(to)) == RackRowOf(nodes.GetPozice(from)) &&
                            to != planner.AisleExitNode(aisle);
        if (meets)
          chosen = i;
      }
      // No candidate met the rule: take the nearest, or the second nearest when the nearest is the
      // exit. Once the exit is the only candidate, edge 0 is taken and the aisle is complete.
      if (chosen < 0)
        chosen = edges.Count() >= 2 && edges.GetDo(0) == planner.AisleExitNode(aisle) ? 1 : 0;
      planner.LinkEdge(edges, chosen);
    }
  }
  // Takes back the closing, so the links can be compared with those of a finished plan. After an
  // early return the tour stays closed, and the caller drops that planner.
  planner.OpenTourAtStart();
  return true;
}

// Brings a planner to the point where the in-aisle stage begins, so two planners given the same
// batch start from the same chain.
void BuildAndTour(TPlanner& planner, const std::vector<OrderLine>& batch) {
  SetOrderBatch(planner, batch);
  planner.Positions().Clear();
  planner.BuildNodes();
  planner.BuildBoundaryNodes();
  planner.PlanTourBetweenAisles();
}

// The one-pass choices inside the aisles link exactly what sorted candidate lists would.
TEST(RoutePropertyTest, InAisleChoicesMatchTheSortedCandidateLists) {
  // Counts the batches that were really compared. Of the 300 seeds more than 200 must get that
  // far, or the skips below could leave the test passing on almost nothing.
  int compared = 0;
  for (std::uint32_t seed = 500; seed < 800; ++seed) {
    SCOPED_TRACE("replay with seed " + std::to_string(seed));
    RandomBatch random(seed);
    const int lines = 1 + random.Below(70);
    // The places' count drawn before the orders', as the batches were first drawn.
    const int placeCount = 1 + random.Below(lines);
    const int orderCount = 1 + random.Below(5);
    const std::vector<OrderLine> batch = random.Lines(lines, orderCount, placeCount);
    TPlanner literal;
    BuildAndTour(literal, batch);
    if (!LiteralSequenceInsideAisles(literal))
      continue;
    TPlanner planner;
    BuildAndTour(planner, batch);
    planner.SequenceInsideAisles();
    ++compared;
    // Also shows that the planner added no twin exit in a batch that the literal form could finish
    // without one.
    ASSERT_EQ(planner.Positions().Count(), literal.Positions().Count());
    for (int i = 0; i < planner.Positions().Count(); ++i) {
      ASSERT_EQ(planner.Positions().GetPred(i), literal.Positions().GetPred(i)) << "node " << i;
      ASSERT_EQ(planner.Positions().GetPo(i), literal.Positions().GetPo(i)) << "node " << i;
    }
  }
  EXPECT_GT(compared, 200);
}

// The tour between aisles as its steps read: from the route tail, one sorted list of the edges
// to every unreached boundary node, priced by the warehouse's own distances, and the first edge
// of the first rule that one meets.
void LiteralPlanTourBetweenAisles(TPlanner& planner) {
  TSeznamp& nodes = planner.Positions();
  nodes.AddPozice("08-07-01c", "1", "99999", "99999", "0");
  const int start = nodes.IndexOfPozice("08-07-01c");
  // Its own index as Pred marks the start as reached. That makes it the first tail and keeps it
  // out of the candidates.
  nodes.SetPred(start, std::to_string(start));
  auto row = [&](int i) { return RackRowOf(nodes.GetPozice(i)); };
  auto fromStart = [&](int i) {
    return StartDistance(planner.Map(), nodes.GetPozice(start), nodes.GetPozice(i));
  };
  auto crossRows = [](int r) { return r == 7 || r == 8; };
  // The order of the rules is their priority. A dearer edge that meets an earlier rule beats a
  // cheaper one that meets only a later rule, and the last rule accepts any edge, so a non-empty
  // list always yields a choice.
  const std::vector<std::function<bool(int, int)>> rules = {
      [&](int z, int to) {
        // Rack rows 7 and 8 go first while they lead less than 1.88 m farther from the start. From
        // 13.02 m a node at 13.95 m passes, since the limit is 14.90 m, and one at 15.81 m does
        // not.
        return crossRows(row(to)) && static_cast<long double>(fromStart(z)) + 1.88L > fromStart(to);
      },
      [&](int z, int to) {
        // Rack rows outside the aisles all give aisle 0. Without the test for zero, the start in
        // row 8 and a place in row 10 would count as sharing an aisle.
        const int aisle = AisleOfRowNumber(row(to));
        return (AisleOfRowNumber(row(z)) == aisle && aisle != 0) || crossRows(row(to));
      },
      [&](int, int to) { return row(to) < 3; },
      [&](int z, int to) { return row(to) == 11 && row(z) < 3; },
      [&](int, int to) { return row(to) < 5 || row(to) == 11; },
      [&](int, int to) { return row(to) < 10 || row(to) == 12; },
      [&](int z, int to) {
        // Holds only when the tail is in row 12 at section 29, in row 5 at section 1, or anywhere
        // in row 10. From 12-29-01c it prefers 10-05-01c to the nearer 13-01-01a; from 12-01-01a
        // it does not apply.
        const int section = SectionOf(nodes.GetPozice(z));
        return ((row(z) == 12 && section == 29) || (row(z) == 5 && section == 1) || row(z) == 10) &&
               row(to) < 13;
      },
      [&](int, int to) { return row(to) < 15; },
      [](int, int) { return true; },
  };
  for (;;) {
    int tail = -1;
    for (int i = 0; i < nodes.Count() && tail < 0; ++i) {
      if (ParseInt(nodes.GetPred(i)) < 99999 && nodes.GetPo(i) == "99999")
        tail = i;
    }
    TSeznamh edges;
    for (int k = 0; k < nodes.Count(); ++k) {
      // Inner places are left out here and keep both links empty until the in-aisle stage.
      if (nodes.GetHranicni(k) == "1" && nodes.GetPred(k) == "99999")
        edges.AddHrana(tail, k,
                       MapDistance(planner.Map(), nodes.GetPozice(tail), nodes.GetPozice(k)));
    }
    if (edges.Count() == 0)
      return;
    edges.SortByDelka();
    int chosen = -1;
    // One rule is tried on the whole sorted list before the next rule gets a turn; once an edge is
    // chosen, the remaining rules are passed over.
    for (const auto& rule : rules) {
      for (int i = 0; i < edges.Count() && chosen < 0; ++i) {
        if (rule(edges.GetZ(i), edges.GetDo(i)))
          chosen = i;
      }
    }
    // The chosen node gets a Pred and becomes the next tail, so the list shrinks by one each round
    // and the loop ends.
    planner.LinkEdge(edges, chosen);
  }
}

// The one-pass choices of the tour link exactly what sorted candidate lists would.
TEST(RoutePropertyTest, TourChoicesMatchTheSortedCandidateLists) {
  for (std::uint32_t seed = 900; seed < 1200; ++seed) {
    SCOPED_TRACE("replay with seed " + std::to_string(seed));
    RandomBatch random(seed);
    const int lines = 1 + random.Below(90);
    // The places' count drawn before the orders', as the batches were first drawn.
    const int placeCount = 1 + random.Below(lines);
    const int orderCount = 1 + random.Below(5);
    const std::vector<OrderLine> batch = random.Lines(lines, orderCount, placeCount);
    TPlanner literal;
    // The stages are spelled out because BuildAndTour would already run the planner's own tour.
    SetOrderBatch(literal, batch);
    literal.Positions().Clear();
    literal.BuildNodes();
    literal.BuildBoundaryNodes();
    LiteralPlanTourBetweenAisles(literal);
    TPlanner planner;
    BuildAndTour(planner, batch);
    ASSERT_EQ(planner.Positions().Count(), literal.Positions().Count());
    for (int i = 0; i < planner.Positions().Count(); ++i) {
      ASSERT_EQ(planner.Positions().GetPred(i), literal.Positions().GetPred(i)) << "node " << i;
      ASSERT_EQ(planner.Positions().GetPo(i), literal.Positions().GetPo(i)) << "node " << i;
    }
  }
}

// The remembered leg costs are the warehouse's own distances, node pair by node pair.
TEST(RoutePropertyTest, RememberedCostsEqualTheDistances) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("replay with seed " + std::to_string(seed));
    RandomBatch random(seed);
    TPlanner planner;
    SetOrderBatch(planner, random.Lines(80, 3, 80));
    planner.BuildNodes();
    planner.BuildBoundaryNodes();
    // The tour stage that normally adds the start is not run here, so it is added by hand to have
    // its legs compared as well.
    planner.Positions().AddPozice("08-07-01c", "1", "99999", "99999", "0");
    const TSeznamp& nodes = planner.Positions();
    for (int aisle = 1; aisle <= 7; ++aisle) {
      std::vector<int> aisleNodes;
      for (int i = 0; i < nodes.Count(); ++i) {
        if (nodes.UliceNumber(i) == aisle)
          aisleNodes.push_back(i);
      }
      // Costs are asked by position in aisleNodes, not by node index, hence the translation
      // through aisleNodes[a] and aisleNodes[b] for the addresses.
      AisleLegCosts costs(nodes, aisleNodes);
      for (std::size_t a = 0; a < aisleNodes.size(); ++a) {
        for (std::size_t b = 0; b < aisleNodes.size(); ++b) {
          const std::string& from = nodes.GetPozice(aisleNodes[a]);
          const std::string& to = nodes.GetPozice(aisleNodes[b]);
          // Compared exactly, with no tolerance: a difference in the last bit could swap two
          // nearly equal candidates and change the route.
          ASSERT_EQ(costs.Walk(static_cast<int>(a), static_cast<int>(b)), AisleDistance(from, to))
              << from << " " << to;
          ASSERT_EQ(costs.Along(static_cast<int>(a), static_cast<int>(b)),
                    AlongAisleDistance(from, to))
              << from << " " << to;
        }
      }
    }
    TourLegCosts tour(planner.Map(), nodes);
    for (int a = 0; a < nodes.Count(); ++a) {
      // The tour runs between boundary nodes only, so the comparison leaves out legs that touch an
      // inner place.
      if (nodes.GetHranicni(a) != "1")
        continue;
      for (int b = 0; b < nodes.Count(); ++b) {
        if (nodes.GetHranicni(b) != "1")
          continue;
        ASSERT_EQ(tour.MapDistance(a, b), planner.MapDistance(a, b));
      }
      ASSERT_EQ(tour.StartDistance(a), planner.StartDistance(a));
    }
  }
}

// Every pair of map places, at slots that differ by 0 to 4 in both directions.
TEST(RoutePropertyTest, RememberedMapDistancesOverTheWholeMap) {
  TPlanner planner;
  TSeznamp& nodes = planner.Positions();
  for (const TMapa& place : planner.Map().Rows()) {
    for (const char* slot : {"01", "03", "05"}) {
      // A map key ends in a digit where an address has slot and letter: 1 becomes a, 2 becomes b,
      // anything else c. The key 08-07-2 would give 08-07-01b, 08-07-03b and 08-07-05b.
      const std::string letter = place.Pozice.substr(6) == "1"   ? "a"
                                 : place.Pozice.substr(6) == "2" ? "b"
                                                                 : "c";
      nodes.AddPozice(place.Pozice.substr(0, 6) + slot + letter, "1", "99999", "99999", "0");
    }
  }
  // Set up after the loop, so that the costs cover the complete node list.
  TourLegCosts tour(planner.Map(), nodes);
  for (int a = 0; a < nodes.Count(); ++a) {
    for (int b = 0; b < nodes.Count(); ++b)
      ASSERT_EQ(tour.MapDistance(a, b), planner.MapDistance(a, b));
  }
}

}  // namespace
}  // namespace trasor
