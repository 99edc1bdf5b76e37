/*
 * Checks the edge list, its sort by cost, and the one-pass scans that find the first one or two
 * edges without sorting. They all have to agree on ties: among equal costs the edge added last
 * comes first. A plain selection scheme serves as the reference on random lists.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "data/Errors.h"
#include "route/CheapestEdge.h"
#include "route/uHrany.h"

namespace trasor {
namespace {

std::vector<int> ToNodes(const TSeznamh& edges) {
  std::vector<int> to;
  for (int i = 0; i < edges.Count(); ++i)
    to.push_back(edges.GetDo(i));
  return to;
}

TEST(EdgeListTest, AddHranaKeepsTheOrderOfAddition) {
  TSeznamh edges;
  EXPECT_EQ(edges.Count(), 0);
  edges.AddHrana(8, 3, 36.62f);
  edges.AddHrana(8, 5, 52.3f);
  ASSERT_EQ(edges.Count(), 2);
  EXPECT_EQ(edges.GetZ(0), 8);
  EXPECT_EQ(edges.GetDo(0), 3);
  EXPECT_EQ(edges.GetDo(1), 5);
  EXPECT_THROW(edges.GetDo(2), InternalError);
}

// Cost 0.5 goes to node 4, the two edges of cost 1 come out as 5, 2 and the three of cost 5 as 6,
// 3, 1. A stable ascending sort would give 2, 5 and 1, 3, 6.
TEST(EdgeListTest, SortByDelkaAscendingWithEqualCostsReversed) {
  TSeznamh edges;
  edges.AddHrana(0, 1, 5.0f);
  edges.AddHrana(0, 2, 1.0f);
  edges.AddHrana(0, 3, 5.0f);
  edges.AddHrana(0, 4, 0.5f);
  edges.AddHrana(0, 5, 1.0f);
  edges.AddHrana(0, 6, 5.0f);
  edges.SortByDelka();
  EXPECT_EQ(ToNodes(edges), (std::vector<int>{4, 5, 2, 6, 3, 1}));

  TSeznamh one;
  one.SortByDelka();
  one.AddHrana(1, 2, 3.0f);
  one.SortByDelka();
  EXPECT_EQ(ToNodes(one), (std::vector<int>{2}));
}

// The selection scheme that the sort stands for, step by step.
std::vector<int> SelectionOrder(std::vector<THrana> records) {
  std::vector<int> order;
  while (!records.empty()) {
    std::size_t candidate = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
      // With <= a later record of equal cost replaces the candidate; < would keep the earliest and
      // turn the ties round.
      if (records[i].Delka <= records[candidate].Delka)
        candidate = i;
    }
    order.push_back(records[candidate].Do);
    // Erasing keeps the remaining records in order of addition, on which the next tie depends.
    records.erase(records.begin() + static_cast<long>(candidate));
  }
  return order;
}

TEST(EdgeListTest, SortMatchesTheSelectionSchemeAndTheOnePassScan) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 500; ++round) {
    const int count = 1 + static_cast<int>(random() % 30);
    TSeznamh edges;
    std::vector<THrana> records;
    FirstInSortedOrder first;
    FirstInSortedOrder firstEven;
    FirstTwoInSortedOrder firstTwo;
    for (int to = 0; to < count; ++to) {
      const float cost = static_cast<float>(random() % 6) * 0.93f;  // many ties
      edges.AddHrana(99, to, cost);
      records.push_back(THrana{cost, 99, to});
      first.Offer({cost, to});
      firstTwo.Offer({cost, to});
      // Shows that a scan may be offered just some of the edges. Node 0 is even, so there is an
      // offer in every round.
      if (to % 2 == 0)
        firstEven.Offer({cost, to});
    }
    edges.SortByDelka();
    const std::vector<int> sorted = ToNodes(edges);
    ASSERT_EQ(sorted, SelectionOrder(records)) << "round " << round;
    EXPECT_EQ(first.To(), sorted[0]);
    EXPECT_EQ(firstTwo.FirstTo(), sorted[0]);
    if (count >= 2) {
      EXPECT_EQ(firstTwo.SecondTo(), sorted[1]);
    }
    // The first even node of the sorted list is the one the partial scan must have found.
    for (const int to : sorted) {
      if (to % 2 == 0) {
        EXPECT_EQ(firstEven.To(), to) << "round " << round;
        break;
      }
    }
  }
}

}  // namespace
}  // namespace trasor
