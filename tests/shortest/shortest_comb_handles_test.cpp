#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "shortest/CombHandles.h"
#include "shortest/CombTeeth.h"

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

struct TeethCase {
  const char* name;
  int stops;
  std::vector<PairUse> pairs;
  std::vector<int> handle;
  std::vector<std::vector<int>> teeth;  // each left by a use of 2
};

// Each stop of the handle gets the smallest set through it that the least use leaves.
TEST(CombTeeth, LeastLeftSetsThroughTheHandlesStops) {
  const std::vector<TeethCase> cases{
      {"two cycles of halves joined by three pairs used whole: the pairs",
       6,
       {{0, 1, 0.5},
        {1, 2, 0.5},
        {0, 2, 0.5},
        {3, 4, 0.5},
        {4, 5, 0.5},
        {3, 5, 0.5},
        {0, 3, 1},
        {1, 4, 1},
        {2, 5, 1}},
       {0, 1, 2},
       {{0, 3}, {1, 4}, {2, 5}}},
      // Triangles 0-1-2 and 3-4-5 joined by paths 1-8-4 and 2-9-5 and by the square 0-6-3-7
      // with its chord 6-7: the pairs used whole leaving the triangle are two, no comb of pairs;
      // the square's side through 0 is the third tooth.
      {"a chain of half cycles: paths and the square",
       10,
       {{0, 1, 0.5},
        {1, 2, 0.5},
        {0, 2, 0.5},
        {3, 4, 0.5},
        {4, 5, 0.5},
        {3, 5, 0.5},
        {1, 8, 1},
        {8, 4, 1},
        {2, 9, 1},
        {9, 5, 1},
        {0, 6, 0.5},
        {6, 3, 0.5},
        {3, 7, 0.5},
        {7, 0, 0.5},
        {6, 7, 1}},
       {0, 1, 2},
       {{0, 6, 7}, {1, 8}, {2, 9}}},
  };
  for (const TeethCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CombTooth> teeth = CombTeeth(c.stops, c.pairs, c.handle);
    std::vector<std::vector<int>> sets;
    for (const CombTooth& tooth : teeth) {
      EXPECT_NEAR(tooth.leaving, 2, 1e-9);
      sets.push_back(tooth.stops);
    }
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(sets, c.teeth);
  }
}

}  // namespace
}  // namespace trasor
