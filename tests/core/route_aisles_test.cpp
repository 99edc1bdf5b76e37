/*
 * Checks the order in which the planner visits the places inside an aisle, on batches small enough
 * to follow by hand. Some tests load addresses and run the whole plan with PlanRoute. Others stop
 * before the in-aisle stage to look at mode, exit node and distances, or lay nodes and links
 * directly with AddPozice. What they inspect is the planner's node list, where Pred and Po hold
 * the neighbours' indices as text and "99999" means no link. Mode and exit node are read from the
 * links that DetachAisleLinks leaves in place, so the aisle must be detached before they are asked
 * for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RouteBatchFixture.h"
#include "data/Errors.h"
#include "planner/TPlanner.h"

namespace trasor {
namespace {

using testing::PlanRoute;
using testing::RouteTexts;
using testing::SetBatch;

// Half of the last printed digit: the expected distances are written to two decimals while the
// planner computes in float. Values that have to be exact, such as an exit distance of zero or the
// 25 m limit, are compared with EXPECT_EQ instead.
constexpr double kTwoDecimals = 0.005;

// Builds the nodes, runs the tour, closes it and detaches the aisle: the state in which the
// aisle's mode and exit node are chosen.
void DetachedAisle(TPlanner& planner, int aisle) {
  planner.Positions().Clear();
  planner.BuildNodes();
  planner.BuildBoundaryNodes();
  planner.PlanTourBetweenAisles();
  // The tour ends on a node whose Po is still "99999". Closing gives that node a successor, and
  // without it the last aisle of the tour would have no node leading out and so no exit node.
  planner.CloseTourAtStart();
  // Links between two nodes of this aisle are cleared, links to nodes outside it stay. The entry
  // node keeps its Pred, the exit node keeps its Po, and boundary nodes between them lose both.
  planner.DetachAisleLinks(aisle);
}

// The planner adds the boundary nodes itself, so tests find their indices by address instead of
// relying on the order in which they were added.
int IndexOf(const TPlanner& planner, const char* pozice) {
  return planner.Positions().IndexOfPozice(pozice);
}

TEST(SequenceInsideAislesTest, WorkedExample) {
  TPlanner planner;
  SetBatch(planner, {"02-05-03b", "02-20-01a", "13-10-02c", "07-03-01a"});
  PlanRoute(planner);
  const TSeznamp& nodes = planner.Positions();
  // Rows stand in route order. Nodes 0 to 3 are the batch in its given order, 4 to 7 the added
  // boundary nodes and 8 the start. The start is its own predecessor and the last node has no
  // successor, because the finished route is an open chain.
  const struct {
    int node;
    const char* pozice;
    const char* pred;
    const char* po;
  } expected[] = {
      {8, "08-07-01c", "8", "3"}, {3, "07-03-01a", "8", "5"}, {5, "02-29-01c", "3", "1"},
      {1, "02-20-01a", "5", "0"}, {0, "02-05-03b", "1", "4"}, {4, "02-01-03a", "0", "6"},
      {6, "13-01-02a", "4", "2"}, {2, "13-10-02c", "6", "7"}, {7, "13-01-01a", "2", "99999"},
  };
  ASSERT_EQ(nodes.RouteCount(), 9);
  for (int p = 0; p < 9; ++p) {
    const auto& e = expected[p];
    EXPECT_EQ(nodes.RouteAt(p), e.node) << "route place " << p;
    EXPECT_EQ(nodes.GetPozice(e.node), e.pozice);
    EXPECT_EQ(nodes.GetPred(e.node), e.pred) << e.pozice;
    EXPECT_EQ(nodes.GetPo(e.node), e.po) << e.pozice;
  }
  EXPECT_EQ(planner.Edges(), nullptr);
}

TEST(SequenceInsideAislesTest, WorkedExampleModesAndDistances) {
  TPlanner planner;
  SetBatch(planner, {"02-05-03b", "02-20-01a", "13-10-02c", "07-03-01a"});
  DetachedAisle(planner, 1);
  const TSeznamp& nodes = planner.Positions();
  // The tour ran 3, 5, 4, 6, so aisle 1 is entered at node 5 and left at node 4. Detaching cut
  // only the link between 5 and 4.
  EXPECT_EQ(nodes.GetPred(4), "99999");  // exit node
  EXPECT_EQ(nodes.GetPo(4), "6");
  EXPECT_EQ(nodes.GetPred(5), "3");  // entry node
  EXPECT_EQ(nodes.GetPo(5), "99999");
  // Mode 1 because entry and exit lie more than 25 m apart; see
  // ModeThresholdOf25MetresGivesModeZero.
  EXPECT_EQ(planner.ChooseAisleMode(1), 1);
  EXPECT_EQ(planner.AisleExitNode(1), 4);
  // A place step counts 0.93 m and a slot step 1.75 m. From 02-29-01c to 02-01-03a there are 28
  // sections of three places plus two places, 86 * 0.93 = 79.98, and two slot steps, 3.50, which
  // gives 83.48.
  EXPECT_NEAR(planner.AisleDistance(5, 4), 83.48, kTwoDecimals);
  // The exit distance counts the place steps alone: the same pair without its 3.50 m of slot
  // steps.
  EXPECT_NEAR(planner.ExitDistance(5), 79.98, kTwoDecimals);
  EXPECT_NEAR(planner.ExitDistance(1), 53.01, kTwoDecimals);
  EXPECT_NEAR(planner.ExitDistance(0), 12.09, kTwoDecimals);
  EXPECT_EQ(planner.ExitDistance(4), 0.0f);
  EXPECT_NEAR(planner.AisleDistance(5, 1), 26.97, kTwoDecimals);
  EXPECT_NEAR(planner.AisleDistance(5, 0), 71.39, kTwoDecimals);
  EXPECT_NEAR(planner.AisleDistance(1, 0), 44.42, kTwoDecimals);
  EXPECT_NEAR(planner.AisleDistance(1, 4), 56.51, kTwoDecimals);

  planner.DetachAisleLinks(4);
  // Entry 13-01-02a and exit 13-01-01a are one slot step apart, far below the limit, so the aisle
  // gets mode 0: out along the rack row to 13-10-02c and back to the exit.
  EXPECT_EQ(planner.ChooseAisleMode(4), 0);
  EXPECT_EQ(planner.AisleExitNode(4), 7);
  EXPECT_NEAR(planner.AisleDistance(6, 7), 1.75, kTwoDecimals);
  EXPECT_NEAR(planner.AisleDistance(6, 2), 26.97, kTwoDecimals);
  EXPECT_NEAR(planner.AisleDistance(2, 7), 28.72, kTwoDecimals);
  // Aisles without nodes: mode 1, no exit node.
  EXPECT_EQ(planner.ChooseAisleMode(2), 1);
  EXPECT_EQ(planner.AisleExitNode(2), 99999);
}

// In mode 1 a candidate that lies clearly farther from the exit than the current node is taken
// before a nearer one, so places behind the picker are not left over when the exit is reached.
TEST(SequenceInsideAislesTest, ModeOneGoingBackTakesTheSecondEdge) {
  TPlanner planner;
  SetBatch(planner, {"22-25-05a", "19-25-02c"});
  DetachedAisle(planner, 7);
  const int entry = IndexOf(planner, "19-26-01c");
  const int exit = IndexOf(planner, "22-29-05c");
  EXPECT_EQ(planner.Positions().GetPo(entry), "99999");
  EXPECT_EQ(planner.AisleExitNode(7), exit);
  EXPECT_NEAR(planner.AisleDistance(entry, exit), 79.02, kTwoDecimals);
  EXPECT_EQ(planner.ChooseAisleMode(7), 1);
  // These two boundary nodes lie between entry and exit on the tour. Both their neighbours are in
  // the aisle, so they lose both links and are sequenced like inner places.
  for (const char* cleared : {"19-26-02c", "22-29-01c"}) {
    EXPECT_EQ(planner.Positions().GetPred(IndexOf(planner, cleared)), "99999") << cleared;
    EXPECT_EQ(planner.Positions().GetPo(IndexOf(planner, cleared)), "99999") << cleared;
  }
  const int from = IndexOf(planner, "22-29-01c");
  // At 22-29-01c the exit is the nearest candidate with 7.00 m, ahead of 22-25-05a with 20.02 m.
  // The latter is 13.02 m from the exit while the current node is at 0, so it is visited first and
  // the exit stays last.
  EXPECT_NEAR(planner.AisleDistance(from, exit), 7.00, kTwoDecimals);
  EXPECT_NEAR(planner.AisleDistance(from, IndexOf(planner, "22-25-05a")), 20.02, kTwoDecimals);
  EXPECT_EQ(planner.ExitDistance(from), 0.0f);
  EXPECT_NEAR(planner.ExitDistance(IndexOf(planner, "22-25-05a")), 13.02, kTwoDecimals);

  PlanRoute(planner);
  EXPECT_EQ(RouteTexts(planner.Positions()),
            (std::vector<std::string>{"08-07-01c", "19-26-01c", "19-26-02c", "19-25-02c",
                                      "22-29-01c", "22-25-05a", "22-29-05c"}));
}

// No candidate lies farther from the exit than 12-18-05c here, so the nearest would be taken. That
// is the exit itself, at 30.69 m against 37.69 m, and linking it now would strand 12-29-01c; the
// second edge is used instead.
TEST(SequenceInsideAislesTest, SecondEdgeWhenTheFirstLeadsToTheExit) {
  TPlanner planner;
  SetBatch(planner, {"12-18-05c", "05-29-02c"});
  DetachedAisle(planner, 3);
  EXPECT_EQ(planner.ChooseAisleMode(3), 1);
  EXPECT_EQ(planner.AisleExitNode(3), IndexOf(planner, "12-29-05c"));
  const int from = IndexOf(planner, "12-18-05c");
  EXPECT_NEAR(planner.AisleDistance(from, IndexOf(planner, "12-29-05c")), 30.69, kTwoDecimals);
  EXPECT_NEAR(planner.AisleDistance(from, IndexOf(planner, "12-29-01c")), 37.69, kTwoDecimals);
  EXPECT_EQ(planner.ExitDistance(IndexOf(planner, "12-29-01c")), 0.0f);

  PlanRoute(planner);
  const std::vector<std::string> route = RouteTexts(planner.Positions());
  ASSERT_GE(route.size(), 3u);
  EXPECT_EQ(route.back(), "12-29-05c");
  EXPECT_EQ(route[route.size() - 2], "12-29-01c");
  EXPECT_EQ(route[route.size() - 3], "12-18-05c");
}

// In mode 0 the route finishes the current rack row before it crosses to the opposite one, even
// when a place across the aisle is much nearer.
TEST(SequenceInsideAislesTest, ModeZeroKeepsToTheRackRow) {
  TPlanner planner;
  SetBatch(planner, {"14-21-01a", "13-01-04a"});
  DetachedAisle(planner, 4);
  const int entry = IndexOf(planner, "14-29-01c");
  const int exit = IndexOf(planner, "13-01-04a");
  EXPECT_EQ(planner.AisleExitNode(4), exit);
  EXPECT_NEAR(planner.AisleDistance(entry, exit), 8.45, kTwoDecimals);
  EXPECT_EQ(planner.ChooseAisleMode(4), 0);
  const int from = IndexOf(planner, "14-29-02c");
  // From 14-29-02c the opposite 13-01-01a is only 4.95 m away, yet 14-21-01a at 25.93 m comes next
  // because it shares rack row 14. Row 13 follows once row 14 has no candidate left, with the exit
  // at the very end.
  EXPECT_NEAR(planner.AisleDistance(from, IndexOf(planner, "13-01-01a")), 4.95, kTwoDecimals);
  EXPECT_NEAR(planner.AisleDistance(from, exit), 6.70, kTwoDecimals);
  EXPECT_NEAR(planner.AisleDistance(from, IndexOf(planner, "14-21-01a")), 25.93, kTwoDecimals);

  PlanRoute(planner);
  EXPECT_EQ(RouteTexts(planner.Positions()),
            (std::vector<std::string>{"08-07-01c", "14-29-01c", "14-29-02c", "14-21-01a",
                                      "13-01-01a", "13-01-04a"}));
}

// Entry 05-01-01a and exit 05-09-02b lie exactly 25 m apart (25 place steps and one slot step).
TEST(SequenceInsideAislesTest, ModeThresholdOf25MetresGivesModeZero) {
  // The limit itself still belongs to mode 0: 25 * 0.93 + 1.75 = 25.00. Moving the exit one place
  // on, from b to c, gives 25.93 and mode 1.
  for (const auto& [exitText, mode] :
       std::vector<std::pair<std::string, int>>{{"05-09-02b", 0}, {"05-09-02c", 1}}) {
    TPlanner planner;
    TSeznamp& nodes = planner.Positions();
    nodes.AddPozice("08-07-01c", "1", "0", "1", "0");
    // The arguments after the address are Hranicni, Pred, Po and Ulice. The entry has no Po and
    // the exit no Pred, which is the state DetachAisleLinks would leave, so no tour has to be run.
    nodes.AddPozice("05-01-01a", "1", "0", "99999", "3");
    nodes.AddPozice(exitText, "1", "99999", "0", "3");
    if (mode == 0) {
      EXPECT_EQ(planner.AisleDistance(1, 2), 25.0f);
    }
    EXPECT_EQ(planner.ChooseAisleMode(3), mode) << exitText;
  }
}

// Node 1 is the only node of aisle 3 and both its neighbours lie outside it. Detaching finds no
// link to cut, nothing is left to sequence, and the node counts as the exit of its aisle although
// it is the entry too.
TEST(SequenceInsideAislesTest, ANodePassedStraightThroughKeepsBothLinks) {
  TPlanner planner;
  TSeznamp& nodes = planner.Positions();
  nodes.AddPozice("08-07-01c", "1", "0", "1", "0");
  nodes.AddPozice("05-01-01a", "1", "0", "2", "3");
  nodes.AddPozice("07-03-01a", "1", "1", "0", "0");
  planner.DetachAisleLinks(3);
  EXPECT_EQ(nodes.GetPred(1), "0");
  EXPECT_EQ(nodes.GetPo(1), "2");
  EXPECT_FALSE(nodes.AisleHasUnlinked(3));
  EXPECT_EQ(planner.AisleExitNode(3), 1);
}

// The node belongs to aisle 3 but has no successor, so the aisle has no exit to measure to. This
// has to surface as an error and not as a distance.
TEST(SequenceInsideAislesTest, ExitDistanceNeedsAnExitNode) {
  TPlanner planner;
  planner.Positions().AddPozice("05-01-01a", "1", "99999", "99999", "3");
  EXPECT_THROW(planner.ExitDistance(0), InternalError);
}

TEST(SequenceInsideAislesTest, EmptyBatchAndInnerNodesOutsideTheAisles) {
  TPlanner planner;
  PlanRoute(planner);
  // With no batch the start is still added as node 0, its own predecessor, and forms a route of
  // one.
  ASSERT_EQ(planner.Positions().Count(), 1);
  EXPECT_EQ(planner.Positions().GetPred(0), "0");
  EXPECT_EQ(planner.Positions().GetPo(0), "99999");
  EXPECT_EQ(planner.Positions().RouteCount(), 1);

  // 07-10-01a lies beyond the map places of rack row 07: inner, aisle 0, linked by neither stage.
  SetBatch(planner, {"07-10-01a", "05-05-01a"});
  PlanRoute(planner);
  const int inner = IndexOf(planner, "07-10-01a");
  EXPECT_EQ(planner.Positions().GetPred(inner), "99999");
  EXPECT_EQ(planner.Positions().GetPo(inner), "99999");
  EXPECT_EQ(RouteTexts(planner.Positions()),
            (std::vector<std::string>{"08-07-01c", "05-01-01a", "05-05-01a", "05-01-02a"}));
}

// A single place in one half of rack row 1 gives aisle 1 one boundary node, its end node, which
// the tour passes straight through. The end node gets a twin behind it, and the place is routed
// between the two.
TEST(SequenceInsideAislesTest, AnAisleEnteredThroughOneNodeGetsATwinExit) {
  TPlanner planner;
  SetBatch(planner, {"01-16-04a"});
  PlanRoute(planner);
  const TSeznamp& nodes = planner.Positions();
  // Node 0 is the batch place, 1 the end node, 2 the start and 3 the twin, which is appended so
  // that the earlier indices stay valid.
  ASSERT_EQ(nodes.Count(), 4);
  EXPECT_EQ(nodes.GetPozice(3), "01-32-01c");
  EXPECT_EQ(nodes.GetHranicni(3), "1");
  EXPECT_EQ(nodes.GetUlice(3), "1");
  EXPECT_EQ(RouteTexts(nodes),
            (std::vector<std::string>{"08-07-01c", "01-32-04c", "01-16-04a", "01-32-01c"}));
  EXPECT_EQ(nodes.GetPred(2), "2");  // the start stays its own predecessor
  EXPECT_EQ(nodes.GetPred(1), "2");
  EXPECT_EQ(nodes.GetPo(1), "0");
  EXPECT_EQ(nodes.GetPred(0), "1");
  EXPECT_EQ(nodes.GetPo(0), "3");
  EXPECT_EQ(nodes.GetPred(3), "0");
  EXPECT_EQ(nodes.GetPo(3), "99999");
}

// The twin goes in between X and X's successor when that successor is not the start.
TEST(SequenceInsideAislesTest, TheTwinTakesOverTheSuccessorsPredecessor) {
  TPlanner planner;
  SetBatch(planner, {"01-10-01b", "13-05-01a"});
  PlanRoute(planner);
  EXPECT_EQ(RouteTexts(planner.Positions()),
            (std::vector<std::string>{"08-07-01c", "01-04-01a", "01-10-01b", "01-04-02a",
                                      "13-01-01a", "13-05-01a", "13-01-02a"}));
  const TSeznamp& nodes = planner.Positions();
  // Before the twin was inserted, 13-01-01a followed 01-04-01a. Its Pred has to move to the twin
  // along with the Po links, or the chain would read differently backwards and forwards.
  EXPECT_EQ(nodes.GetPred(IndexOf(planner, "13-01-01a")),
            std::to_string(IndexOf(planner, "01-04-02a")));
}

// Rack row 1 beyond its end nodes (section 35) has no boundary node to enter by: the place stays
// off the route without an error.
TEST(SequenceInsideAislesTest, AnAisleWithoutBoundaryNodesStaysOffTheRoute) {
  TPlanner planner;
  SetBatch(planner, {"01-35-01a"});
  PlanRoute(planner);
  EXPECT_EQ(RouteTexts(planner.Positions()), (std::vector<std::string>{"08-07-01c"}));
  EXPECT_EQ(planner.Positions().GetPred(0), "99999");
}

// The chain enters aisle 3 at node 1, leaves it at 2 for rack row 07 and comes back at 4 and 5.
// Detached, the aisle has two entries and two exits, so there is no single stretch into which node
// 6 could be placed.
TEST(SequenceInsideAislesTest, TwoStretchesThroughOneAisleAreRefused) {
  TPlanner planner;
  TSeznamp& nodes = planner.Positions();
  nodes.AddPozice("08-07-01c", "1", "0", "1", "0");
  nodes.AddPozice("05-01-01a", "1", "0", "2", "3");
  nodes.AddPozice("05-01-02a", "1", "1", "3", "3");
  nodes.AddPozice("07-03-01a", "1", "2", "4", "0");
  nodes.AddPozice("12-29-01c", "1", "3", "5", "3");
  nodes.AddPozice("12-29-02c", "1", "4", "0", "3");
  nodes.AddPozice("05-10-01a", "0", "99999", "99999", "3");
  // Caught by hand because the message matters: another InternalError must not pass for this
  // refusal.
  try {
    planner.SequenceInsideAisles();
    FAIL() << "two stretches were sequenced";
  } catch (const InternalError& error) {
    EXPECT_NE(std::string(error.what()).find("more than one stretch"), std::string::npos);
  }
}

// The aisles are worked out side by side, yet an error keeps what one after the other would have
// laid: aisle 1 is sequenced before aisle 3 is refused.
TEST(SequenceInsideAislesTest, AnAisleRefusedKeepsTheStretchesBeforeIt) {
  TPlanner planner;
  TSeznamp& nodes = planner.Positions();
  nodes.AddPozice("08-07-01c", "1", "0", "1", "0");
  nodes.AddPozice("02-01-01a", "1", "0", "3", "1");
  nodes.AddPozice("02-10-01a", "0", "99999", "99999", "1");
  nodes.AddPozice("02-29-01c", "1", "1", "4", "1");
  nodes.AddPozice("05-01-01a", "1", "3", "5", "3");
  nodes.AddPozice("05-01-02a", "1", "4", "6", "3");
  nodes.AddPozice("07-03-01a", "1", "5", "7", "0");
  nodes.AddPozice("12-29-01c", "1", "6", "8", "3");
  nodes.AddPozice("12-29-02c", "1", "7", "0", "3");
  nodes.AddPozice("05-10-01a", "0", "99999", "99999", "3");
  EXPECT_THROW(planner.SequenceInsideAisles(), InternalError);
  // Aisle 1 was laid as 1, 2, 3, where node 1 had led straight to 3 before. Node 9, the inner
  // place of the refused aisle 3, still has no links.
  const struct {
    int node;
    const char* pred;
    const char* po;
  } expected[] = {{1, "0", "2"}, {2, "1", "3"}, {3, "2", "4"}, {9, "99999", "99999"}};
  for (const auto& e : expected) {
    EXPECT_EQ(nodes.GetPred(e.node), e.pred) << nodes.GetPozice(e.node);
    EXPECT_EQ(nodes.GetPo(e.node), e.po) << nodes.GetPozice(e.node);
  }
}

}  // namespace
}  // namespace trasor
