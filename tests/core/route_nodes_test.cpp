/*
 * Checks which nodes the planner derives from a batch before any of them is linked. BuildNodes
 * takes the places themselves, then BuildBoundaryNodes appends end nodes for the rack rows in use,
 * with twins where they apply. The second step reads the nodes of the first, so the order of the
 * two calls is fixed. The expected end nodes depend on which half of a row holds places and on the
 * slots of its outermost ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RouteBatchFixture.h"
#include "planner/TPlanner.h"
#include "route/TwinEndNode.h"

namespace trasor {
namespace {

using testing::NodeTexts;
using testing::SetBatch;

// The flags and aisle numbers are text, as the position list hands them out.
struct ExpectedNode {
  const char* pozice;
  const char* hranicni;
  const char* ulice;
};

void ExpectNodes(const TSeznamp& nodes, const std::vector<ExpectedNode>& expected) {
  // Stops here on a wrong count, since the loop indexes the expected rows by node number.
  ASSERT_EQ(nodes.Count(), static_cast<int>(expected.size()))
      << ::testing::PrintToString(NodeTexts(nodes));
  for (int i = 0; i < nodes.Count(); ++i) {
    const ExpectedNode& e = expected[static_cast<std::size_t>(i)];
    EXPECT_EQ(nodes.GetPozice(i), e.pozice) << "node " << i;
    EXPECT_EQ(nodes.GetHranicni(i), e.hranicni) << "node " << i;
    EXPECT_EQ(nodes.GetUlice(i), e.ulice) << "node " << i;
    // Building sets no links: both stay at 99999 until the tour is planned.
    EXPECT_EQ(nodes.GetPred(i), "99999") << "node " << i;
    EXPECT_EQ(nodes.GetPo(i), "99999") << "node " << i;
  }
}

// Returns just what BuildBoundaryNodes appends. A batch place that is itself a boundary node lies
// below the cut and is not in the result.
std::vector<std::string> BoundaryNodesOf(const std::vector<std::string>& batch) {
  TPlanner planner;
  SetBatch(planner, batch);
  planner.BuildNodes();
  const int batchNodes = planner.Positions().Count();
  planner.BuildBoundaryNodes();
  std::vector<std::string> added;
  for (int i = batchNodes; i < planner.Positions().Count(); ++i)
    added.push_back(planner.Positions().GetPozice(i));
  return added;
}

// The nine places keep their batch order and the appended nodes follow by aisle: 1, 3, 4, 7.
// 05-01-01a is already in the batch, so only its twin 05-01-02a is added. Row 19 has places in
// both halves and gets an end node on each side, with no twins.
TEST(NodeSetTest, WorkedExample) {
  TPlanner planner;
  SetBatch(planner, {"05-03-02b", "05-10-01a", "12-20-01c", "13-20-01c", "19-05-01a", "19-22-02b",
                     "01-10-01b", "08-05-01a", "05-01-01a"});
  planner.BuildNodes();
  planner.BuildBoundaryNodes();
  ExpectNodes(planner.Positions(), {
                                       {"05-03-02b", "0", "3"},
                                       {"05-10-01a", "0", "3"},
                                       {"12-20-01c", "0", "3"},
                                       {"13-20-01c", "0", "4"},
                                       {"19-05-01a", "0", "7"},
                                       {"19-22-02b", "0", "7"},
                                       {"01-10-01b", "0", "1"},
                                       {"08-05-01a", "1", "0"},
                                       {"05-01-01a", "1", "3"},
                                       {"01-04-01a", "1", "1"},
                                       {"05-01-02a", "1", "3"},
                                       {"12-29-01c", "1", "3"},
                                       {"12-29-02c", "1", "3"},
                                       {"13-29-01c", "1", "4"},
                                       {"13-29-02c", "1", "4"},
                                       {"19-01-01a", "1", "7"},
                                       {"19-26-02c", "1", "7"},
                                   });
}

TEST(NodeSetTest, BuildNodesTakesTestZeroLinesOnceEach) {
  TPlanner planner;
  planner.BatchLines().AddData("1", "05-03-01a", "", "", "1", "99999", "0");
  planner.BatchLines().AddData("2", "05-04-01a", "", "", "1", "99999", "1");
  planner.BatchLines().AddData("3", "05-03-01a", "", "", "1", "99999", "0");
  planner.BatchLines().AddData("4", "07-03-01a", "", "", "1", "99999", "0");
  planner.BatchLines().AddData("5", "20-05-01a", "", "", "1", "99999", "0");
  planner.BuildNodes();
  ExpectNodes(planner.Positions(),
              {{"05-03-01a", "0", "3"}, {"07-03-01a", "1", "0"}, {"20-05-01a", "0", "0"}});

  // An empty batch gives no nodes at all; the start is not added by these two steps.
  TPlanner empty;
  empty.BuildNodes();
  empty.BuildBoundaryNodes();
  EXPECT_EQ(empty.Positions().Count(), 0);
}

// Section 14 still belongs to the low half and section 15 to the high one: 03-14-01a calls for the
// end at 03-01, 03-15-01a for the end at 03-29. The end node takes the slot of the outermost
// place, level a at the low end and level c at the high end. Places in both halves give two end
// nodes and no twins.
TEST(NodeSetTest, EndNodesAndTwins) {
  const struct {
    std::vector<std::string> batch;
    std::vector<std::string> added;
  } cases[] = {
      // The place is the low-end node itself; its twin is still appended.
      {{"05-01-01a", "05-05-01b"}, {"05-01-02a"}},
      {{"03-14-01a"}, {"03-01-01a", "03-01-02a"}},
      {{"03-15-01a"}, {"03-29-01c", "03-29-02c"}},
      // A low slot of 2 makes the twin's slot 1; kind 3 gets no twins.
      {{"04-07-02b"}, {"04-01-02a", "04-01-01a"}},
      {{"22-03-03a", "22-20-05c"}, {"22-01-03a", "22-29-05c"}},
      // Rack row 19 ends at section 26, rack row 1 at sections 4 and 32.
      {{"19-20-01a"}, {"19-26-01c", "19-26-02c"}},
      {{"01-10-01b", "01-20-03a"}, {"01-04-01a", "01-32-03c"}},
      // Rack row 1: places at sections 1 to 3 call for no end node, section 4 "b" does, and a
      // twin is never appended.
      {{"01-02-01a", "01-03-02c"}, {}},
      {{"01-04-01b"}, {"01-04-01a"}},
      {{"01-16-04a"}, {"01-32-04c"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BoundaryNodesOf(c.batch), c.added) << ::testing::PrintToString(c.batch);
}

// A slot of two digits fills characters 7 and 8 of the end node; the twin gets slot 01.
TEST(NodeSetTest, TwoDigitSlotsFillBothSlotCharacters) {
  EXPECT_EQ(BoundaryNodesOf({"05-03-12b"}), (std::vector<std::string>{"05-01-12a", "05-01-01a"}));
  // The low end comes first although the high place leads the batch, and each end takes its slot
  // from its own half.
  EXPECT_EQ(BoundaryNodesOf({"05-20-10b", "05-03-11a"}),
            (std::vector<std::string>{"05-01-11a", "05-29-10c"}));
  // The twin must differ from its end node in the slot: slots 0 and 1 give 02, higher slots give
  // 01.
  EXPECT_EQ(TwinEndNode("03-29-01c", 1), "03-29-02c");
  EXPECT_EQ(TwinEndNode("03-29-00c", 0), "03-29-02c");
  EXPECT_EQ(TwinEndNode("03-29-07c", 7), "03-29-01c");
  EXPECT_EQ(TwinEndNode("03-29-12c", 12), "03-29-01c");
}

// Rack row 20 has no map places, so its end nodes would have no coordinates: none is offered,
// and its places stay inner nodes of aisle 0.
TEST(NodeSetTest, RackRow20GetsNoEndNodes) {
  EXPECT_EQ(BoundaryNodesOf({"20-05-01a", "20-25-02b"}), std::vector<std::string>{});
  EXPECT_EQ(BoundaryNodesOf({"20-05-01a", "05-05-01a"}),
            (std::vector<std::string>{"05-01-01a", "05-01-02a"}));
}

}  // namespace
}  // namespace trasor
