#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RouteBatchFixture.h"
#include "planner/TPlanner.h"

namespace trasor {
namespace {

using testing::SetBatch;

struct Links {
  int node;
  const char* pred;
  const char* po;
};

void ExpectLinks(const TSeznamp& nodes, const std::vector<Links>& expected) {
  for (const Links& l : expected) {
    EXPECT_EQ(nodes.GetPred(l.node), l.pred) << "Pred of node " << l.node;
    EXPECT_EQ(nodes.GetPo(l.node), l.po) << "Po of node " << l.node;
  }
}

void BuildAndTour(TPlanner& planner) {
  planner.Positions().Clear();
  planner.BuildNodes();
  planner.BuildBoundaryNodes();
  planner.PlanTourBetweenAisles();
}

TEST(TourBetweenAislesTest, WorkedExample) {
  TPlanner planner;
  SetBatch(planner, {"02-05-03b", "02-20-01a", "13-10-02c", "07-03-01a"});
  BuildAndTour(planner);
  const TSeznamp& nodes = planner.Positions();
  ASSERT_EQ(nodes.Count(), 9);
  const char* texts[] = {"02-05-03b", "02-20-01a", "13-10-02c", "07-03-01a", "02-01-03a",
                         "02-29-01c", "13-01-02a", "13-01-01a", "08-07-01c"};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(nodes.GetPozice(i), texts[i]);
  EXPECT_EQ(nodes.GetHranicni(8), "1");
  EXPECT_EQ(nodes.GetUlice(8), "0");
  // Chain 8 -> 3 -> 5 -> 4 -> 6 -> 7; the inner positions keep no links.
  ExpectLinks(nodes, {{8, "8", "3"},
                      {3, "8", "5"},
                      {5, "3", "4"},
                      {4, "5", "6"},
                      {6, "4", "7"},
                      {7, "6", "99999"},
                      {0, "99999", "99999"},
                      {1, "99999", "99999"},
                      {2, "99999", "99999"}});
  EXPECT_EQ(planner.Edges(), nullptr);
}

TEST(TourBetweenAislesTest, NoBoundaryNodeButTheStart) {
  TPlanner planner;
  BuildAndTour(planner);
  ASSERT_EQ(planner.Positions().Count(), 1);
  ExpectLinks(planner.Positions(), {{0, "0", "99999"}});

  SetBatch(planner, {"20-05-01a", "06-03-01b"});
  BuildAndTour(planner);
  ASSERT_EQ(planner.Positions().Count(), 3);
  ExpectLinks(planner.Positions(), {{2, "2", "99999"}, {0, "99999", "99999"}});
}

TEST(TourBetweenAislesTest, ABatchHoldingTheStartUsesItsNode) {
  TPlanner planner;
  SetBatch(planner, {"02-05-03b", "08-07-01c", "02-20-01a", "13-10-02c", "07-03-01a"});
  BuildAndTour(planner);
  const TSeznamp& nodes = planner.Positions();
  ASSERT_EQ(nodes.Count(), 9);
  ASSERT_EQ(nodes.IndexOfPozice("08-07-01c"), 1);
  // The same chain as without the start in the batch, on the shifted indices.
  auto at = [&](const char* pozice) { return std::to_string(nodes.IndexOfPozice(pozice)); };
  EXPECT_EQ(nodes.GetPred(1), "1");
  EXPECT_EQ(nodes.GetPo(1), at("07-03-01a"));
  EXPECT_EQ(nodes.GetPo(nodes.IndexOfPozice("07-03-01a")), at("02-29-01c"));
  EXPECT_EQ(nodes.GetPo(nodes.IndexOfPozice("02-29-01c")), at("02-01-03a"));
  EXPECT_EQ(nodes.GetPo(nodes.IndexOfPozice("02-01-03a")), at("13-01-02a"));
  EXPECT_EQ(nodes.GetPo(nodes.IndexOfPozice("13-01-02a")), at("13-01-01a"));
  EXPECT_EQ(nodes.GetPo(nodes.IndexOfPozice("13-01-01a")), "99999");
}

// A tour already at `tail` (reached from the start), with the given unreached boundary nodes.
std::unique_ptr<TPlanner> TourFrom(const std::string& tail,
                                   const std::vector<std::string>& unreached) {
  auto planner = std::make_unique<TPlanner>();
  TSeznamp& nodes = planner->Positions();
  nodes.AddPozice("08-07-01c", "1", "0", "1", "0");
  nodes.AddPozice(tail, "1", "0", "99999", "0");
  for (const std::string& pozice : unreached)
    nodes.AddPozice(pozice, "1", "99999", "99999", "0");
  planner->PlanTourBetweenAisles();
  return planner;
}

// From 08-03-01a (13.02 m from the start) a node of rows 07 and 08 is taken first when it lies
// less than 1.88 m farther from the start: 08-02-01c (13.95 m) is, 08-02-01a (15.81 m) is not, and
// the dearer 08-05-01a is taken before it.
TEST(TourBetweenAislesTest, R1AtItsLimit) {
  const auto meets = TourFrom("08-03-01a", {"08-02-01c", "08-05-01a"});
  EXPECT_EQ(meets->Positions().GetPo(1), "2");
  const auto refused = TourFrom("08-03-01a", {"08-02-01a", "08-05-01a"});
  EXPECT_EQ(refused->Positions().GetPo(1), "3");
}

// R7 turns from the end of rack row 12 at section 29 into rack row 10 even when rack row 13 is
// nearer; from section 1 it does not apply and R8 takes the nearer row 13.
TEST(TourBetweenAislesTest, R7OnlyFromItsTurningPlaces) {
  const auto turning = TourFrom("12-29-01c", {"10-05-01c", "13-01-01a"});
  EXPECT_EQ(turning->Positions().GetPo(1), "2");
  const auto straight = TourFrom("12-01-01a", {"10-05-01c", "13-01-01a"});
  EXPECT_EQ(straight->Positions().GetPo(1), "3");
}

// Rack rows 10 and 11 lie outside the aisles, as the start does: R2 does not keep the tour there,
// and R8 takes the nearer end of rack row 13 instead of rack row 10.
TEST(TourBetweenAislesTest, R2NeverSharesAisleZero) {
  TPlanner planner;
  SetBatch(planner, {"13-20-01c", "10-02-01a"});
  BuildAndTour(planner);
  const TSeznamp& nodes = planner.Positions();
  const int start = nodes.IndexOfPozice("08-07-01c");
  EXPECT_EQ(nodes.GetPo(start), std::to_string(nodes.IndexOfPozice("13-29-01c")));
  EXPECT_LT(planner.MapDistance(start, nodes.IndexOfPozice("13-29-01c")),
            planner.MapDistance(start, nodes.IndexOfPozice("10-02-01a")));
}

// 08-06-02c and 08-06-00c lie equally far from the start (one slot step each): the later node
// is met first.
TEST(TourBetweenAislesTest, EqualCostsGoToTheLaterNode) {
  TPlanner planner;
  SetBatch(planner, {"08-06-02c", "08-06-00c"});
  BuildAndTour(planner);
  EXPECT_EQ(planner.Positions().GetPo(2), "1");
  EXPECT_EQ(planner.Positions().GetPo(1), "0");
}

}  // namespace
}  // namespace trasor
