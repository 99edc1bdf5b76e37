#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "shortest/OddCutBlossoms.h"

namespace trasor {
namespace {

struct BlossomsCase {
  const char* name;
  int stops;
  std::vector<PairUse> pairs;
  std::vector<std::vector<int>> handles;
  std::vector<std::vector<std::pair<int, int>>> teeth;
};

// Two triangles used by halves, joined by three pairs used whole: every stop is used twice and
// every set is left twice or more, yet no round trip crosses between the triangles three times.
// Each triangle is a violated blossom's handle, the three pairs its teeth. The handle is the side
// without stop 0, by the tie rule.
const std::vector<PairUse> kPrism{{0, 1, 0.5}, {1, 2, 0.5}, {0, 2, 0.5}, {3, 4, 0.5}, {4, 5, 0.5},
                                  {3, 5, 0.5}, {0, 3, 1},   {1, 4, 1},   {2, 5, 1}};

TEST(OddCutBlossoms, FoundWhereViolatedOnly) {
  const std::vector<BlossomsCase> cases{
      {"prism", 6, kPrism, {{3, 4, 5}}, {{{3, 0}, {4, 1}, {5, 2}}}},
      // Stop 0 on one of the pairs used whole: both triangles are handles now, each with its
      // own teeth.
      {"prism with stop 0 between",
       7,
       {{1, 2, 0.5},
        {2, 3, 0.5},
        {1, 3, 0.5},
        {4, 5, 0.5},
        {5, 6, 0.5},
        {4, 6, 0.5},
        {0, 1, 1},
        {0, 4, 1},
        {2, 5, 1},
        {3, 6, 1}},
       {{1, 2, 3}, {4, 5, 6}},
       {{{1, 0}, {2, 5}, {3, 6}}, {{4, 0}, {5, 2}, {6, 3}}}},
      {"a round trip",
       6,
       {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {0, 5, 1}},
       {},
       {}},
      // The mean of the round trips 0-1-2-3-4-5 and 0-2-1-3-5-4: no blossom can be violated.
      {"a mean of two round trips",
       6,
       {{0, 1, 0.5},
        {1, 2, 1},
        {2, 3, 0.5},
        {3, 4, 0.5},
        {4, 5, 1},
        {0, 5, 0.5},
        {0, 2, 0.5},
        {1, 3, 0.5},
        {3, 5, 0.5},
        {0, 4, 0.5}},
       {},
       {}},
  };
  for (const BlossomsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Blossom> found = ViolatedBlossoms(c.stops, c.pairs);
    ASSERT_EQ(found.size(), c.handles.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      EXPECT_EQ(found[k].handle, c.handles[k]);
      EXPECT_EQ(found[k].teeth, c.teeth[k]);
      EXPECT_NEAR(found[k].violation, 1.0, 1e-9);
    }
  }
}

}  // namespace
}  // namespace trasor
