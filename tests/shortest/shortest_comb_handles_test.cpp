#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "shortest/CombHandles.h"

namespace trasor {
namespace {

struct HandlesCase {
  const char* name;
  int stops;
  std::vector<std::pair<int, int>> fractional;
  std::vector<std::vector<int>> handles;
};

// Each part first, then its blocks of three stops or more where the part has several blocks.
TEST(CombHandles, PartsAndTheirBlocks) {
  const std::vector<HandlesCase> cases{
      {"nothing fractional", 4, {}, {}},
      {"one cycle of halves is one block", 5, {{0, 1}, {1, 2}, {2, 0}}, {{0, 1, 2}}},
      {"two parts apart",
       7,
       {{0, 1}, {1, 2}, {2, 0}, {4, 5}, {5, 6}, {6, 4}},
       {{0, 1, 2}, {4, 5, 6}}},
      {"a triangle and a square meeting at stop 2",
       7,
       {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 5}, {5, 2}},
       {{0, 1, 2, 3, 4, 5}, {2, 3, 4, 5}, {0, 1, 2}}},
      {"a pair hanging off a triangle is no handle of its own",
       5,
       {{3, 4}, {4, 0}, {0, 1}, {1, 4}},
       {{0, 1, 3, 4}, {0, 1, 4}}},
  };
  for (const HandlesCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<int>> handles = CombHandles(c.stops, c.fractional);
    // The parts in the order of their lowest stop; the blocks of a part in any order.
    EXPECT_EQ(handles.size(), c.handles.size());
    for (const std::vector<int>& expected : c.handles)
      EXPECT_NE(std::find(handles.begin(), handles.end(), expected), handles.end());
  }
}

}  // namespace
}  // namespace trasor
