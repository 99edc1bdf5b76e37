#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "tours/TourPartition.h"

namespace trasor {
namespace {

using Split = std::vector<std::vector<int>>;

Split Sorted(Split split) {
  std::sort(split.begin(), split.end());
  return split;
}

struct PartitionCase {
  const char* name;
  std::vector<PricedColumn> columns;
  std::vector<int> orders;
  std::optional<Split> cheapest;
};

// The case in a test's name: its text, not the bytes of the case.
void PrintTo(const PartitionCase& c, std::ostream* out) {
  *out << '"' << c.name << '"';
}

class Partitions : public ::testing::TestWithParam<PartitionCase> {};

TEST_P(Partitions, PickWholeToursHoldingEveryOrderOnceAtLeastCost) {
  const PartitionCase& c = GetParam();
  const auto picked = CheapestPartition(c.columns, c.orders, 1000);
  ASSERT_EQ(picked.has_value(), c.cheapest.has_value());
  if (picked) {
    EXPECT_EQ(Sorted(*picked), *c.cheapest);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Known, Partitions,
    ::testing::Values(
        // The start pairs cost 20; the crossed pairs 10, cheaper than four tours alone (16).
        PartitionCase{"CrossedPairsBeatTheStart",
                      {{{0, 1}, 10, true},
                       {{2, 3}, 10, true},
                       {{0}, 4},
                       {{1}, 4},
                       {{2}, 4},
                       {{3}, 4},
                       {{0, 2}, 5},
                       {{1, 3}, 5}},
                      {0, 1, 2, 3},
                      Split{{0, 2}, {1, 3}}},
        // Cheap tours that would hold an order twice are no choice: {0, 1} and {1, 2} at 2.
        PartitionCase{"NoOrderTwice",
                      {{{0, 1}, 1}, {{1, 2}, 1}, {{0}, 5}, {{2}, 5}, {{0, 1, 2}, 5.5L}},
                      {0, 1, 2},
                      Split{{0, 1, 2}}},
        // A tour with an order of another day's part is left out.
        PartitionCase{"ColumnsBeyondTheOrdersLeftOut",
                      {{{0, 7}, 1}, {{0}, 3}, {{1}, 3}},
                      {0, 1},
                      Split{{0}, {1}}},
        PartitionCase{"NoWholeChoice", {{{0, 1}, 1}, {{1, 2}, 1}}, {0, 1, 2}, std::nullopt}),
    [](const ::testing::TestParamInfo<PartitionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace trasor
