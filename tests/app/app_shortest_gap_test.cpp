#include <gtest/gtest.h>

#include <optional>

#include "shortest/ShortestGap.h"

namespace trasor {
namespace {

ShortestPath PathWith(bool exact, std::optional<float> boundM, std::optional<float> gapPct,
                      bool stopped = false) {
  ShortestPath path;
  path.exact = exact;
  path.stoppedEarly = stopped;
  path.lowerBoundM = boundM;
  path.gapPct = gapPct;
  return path;
}

// What is shown of the proof stays proven: the gap rounded up, the bound rounded down; a float
// just below a round value (1.4f is 1.39999998) rounds up to it, not past it.
TEST(ShortestGap, ShownRoundedSoThatItStaysProven) {
  const struct Case {
    ShortestPath path;
    std::string text;
    std::optional<long double> gapHundredths;
    std::optional<long double> boundM;
  } cases[] = {
      {PathWith(false, 725.019f, 1.4f), "≤ 1,4 % nad optimem", 1.4L, 725.01L},
      {PathWith(false, 779.91f, 2.8521f), "≤ 2,9 % nad optimem", 2.86L, 779.9L},
      {PathWith(false, 100.0f, 0.01f), "≤ 0,1 % nad optimem", 0.01L, 100.0L},
      {PathWith(false, 300.0f, 0.0f), "≤ 0 % nad optimem", 0.0L, 300.0L},
      {PathWith(true, 409.3f, 0.0f), "", 0.0L, 409.29L},
      {PathWith(false, std::nullopt, std::nullopt), "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GapText(c.path), c.text) << c.text;
    const auto gap = GapPercentUp(c.path, 2);
    const auto bound = LowerBoundDownM(c.path);
    ASSERT_EQ(gap.has_value(), c.gapHundredths.has_value());
    ASSERT_EQ(bound.has_value(), c.boundM.has_value());
    if (gap) {
      EXPECT_NEAR(static_cast<double>(*gap), static_cast<double>(*c.gapHundredths), 1e-9);
      EXPECT_GE(*gap, static_cast<long double>(*c.path.gapPct));
    }
    if (bound) {
      EXPECT_NEAR(static_cast<double>(*bound), static_cast<double>(*c.boundM), 1e-9);
      EXPECT_LE(*bound, static_cast<long double>(*c.path.lowerBoundM));
    }
  }
}

// The one wording of what is known of a route's length, as the summary, the status line and the
// map's legend show it.
TEST(ShortestGap, QualityTextSaysWhatIsProven) {
  const struct Case {
    ShortestPath path;
    std::string text;
  } cases[] = {
      {PathWith(true, 409.3f, 0.0f), "prokazatelně nejkratší"},
      {PathWith(false, 725.019f, 1.21f), "nejlepší nalezená, ≤ 1,3 % nad optimem"},
      {PathWith(false, std::nullopt, std::nullopt), "nejlepší nalezená"},
      {PathWith(false, 700.0f, 2.04f, true),
       "výpočet zastaven, nejlepší dosud nalezená, ≤ 2,1 % nad optimem"},
      {PathWith(false, std::nullopt, std::nullopt, true),
       "výpočet zastaven, nejlepší dosud nalezená"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QualityText(c.path), c.text);
}

}  // namespace
}  // namespace trasor
