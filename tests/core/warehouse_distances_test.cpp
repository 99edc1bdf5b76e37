#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "BuiltInMapFixture.h"
#include "data/Errors.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"
#include "warehouse/Distances.h"

namespace trasor {
namespace {

using testing::BuiltInMapList;

constexpr double kTwoDecimals = 0.005;

std::string Address(int row, int section, int slot, char letter) {
  return TwoCharSlot(row) + "-" + TwoCharSlot(section) + "-" + TwoCharSlot(slot) + letter;
}

TEST(AisleDistanceTest, WorkedValues) {
  const struct {
    const char* a;
    const char* b;
    double metres;
  } cases[] = {
      {"05-03-01a", "05-03-01c", 1.86},
      {"05-03-01a", "05-07-02b", 13.84},
      {"05-07-02b", "05-03-01a", 13.84},
      {"05-10-01a", "12-20-01c", 3.20},
      {"05-05-01b", "12-20-01c", 16.22},
      {"12-20-01c", "05-05-01b", 16.22},
      {"01-10-01b", "02-07-01a", 4.13},
      {"03-02-01a", "04-25-02c", 13.32},
      {"19-05-01a", "22-20-01b", 9.71},
      {"05-01-01a", "05-29-01c", 79.98},
      // Rack row 1 at sections 1 and 2 faces places before rack row 2's first section.
      {"02-05-01a", "01-01-01a", 22.73},
      {"01-01-01a", "02-05-01a", 22.73},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(AisleDistance(c.a, c.b), c.metres, kTwoDecimals) << c.a << " " << c.b;
  }
}

TEST(AisleDistanceTest, ExactValues) {
  EXPECT_EQ(AisleDistance("05-03-01a", "05-03-01a"), 0.0f);
  EXPECT_EQ(AisleDistance("22-29-09c", "22-29-09c"), 0.0f);
  // Only the slot differs: 1,75 per slot step, held in single precision.
  EXPECT_EQ(AisleDistance("05-03-01a", "05-03-02a"), 1.75f);
  EXPECT_EQ(AisleDistance("05-03-04a", "05-03-01a"), 5.25f);
  // The row allowance is the single value nearest 3,2, just above it.
  EXPECT_EQ(AisleDistance("05-10-01a", "12-20-01c"), 3.2f);
  EXPECT_GT(static_cast<long double>(AisleDistance("05-10-01a", "12-20-01c")), 3.2L);
}

// Along one rack row the distance is 0,93 per place step (three places a section) plus 1,75 per
// slot step; across the aisle the facing place is the target, and the walk is the same both ways.
TEST(AisleDistanceTest, PlaceStepsAlongTheRowAndTheSameBothWays) {
  struct Aisle {
    int rowA, rowB, lastSection;
  };
  // Rack row 22 stops at section 26 here: its sections 28 and 29 face past the end of row 19.
  const Aisle aisles[] = {{1, 2, 34},   {3, 4, 29},   {5, 12, 29}, {13, 14, 29},
                          {15, 16, 29}, {17, 18, 29}, {19, 22, 26}};
  const char letters[] = {'a', 'b', 'c'};
  for (const Aisle& aisle : aisles) {
    for (int s1 = 1; s1 <= aisle.lastSection; s1 += 2) {
      for (int s2 = 1; s2 <= aisle.lastSection; s2 += 3) {
        for (int l1 = 0; l1 < 3; ++l1) {
          for (int l2 = 0; l2 < 3; ++l2) {
            const std::string a = Address(aisle.rowA, s1, 1, letters[l1]);
            const std::string sameRow = Address(aisle.rowA, s2, 3, letters[l2]);
            const int steps = std::abs(3 * s1 + l1 - 3 * s2 - l2);
            EXPECT_NEAR(AisleDistance(a, sameRow), 0.93 * steps + 3.5, 1e-4) << a << sameRow;
            const std::string across = Address(aisle.rowB, s2, 2, letters[l2]);
            if (aisle.rowB == 2 && s2 > 31)
              continue;  // faces beyond rack row 1
            EXPECT_NEAR(AisleDistance(a, across), AisleDistance(across, a), 1e-4)
                << a << " " << across;
          }
        }
      }
    }
  }
}

TEST(MapDistanceTest, WorkedValues) {
  const TSeznamm map = BuiltInMapList();
  const struct {
    const char* a;
    const char* b;
    double metres;
  } cases[] = {
      {"05-01-01a", "12-29-01c", 3.20},   {"05-01-01a", "05-29-01c", 80.91},
      {"07-03-01c", "10-04-01a", 94.95},  {"07-03-01a", "10-05-02b", 92.21},
      {"10-05-02b", "07-03-01a", 92.21},  {"08-07-01c", "05-29-01c", 43.60},
      {"08-07-01c", "02-01-02a", 134.21}, {"19-26-01c", "22-01-02a", 4.20},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(MapDistance(map, c.a, c.b), c.metres, kTwoDecimals) << c.a << " " << c.b;
  }
  EXPECT_EQ(MapDistance(map, "08-07-01c", "08-07-01c"), 0.0f);
  EXPECT_EQ(MapDistance(map, "07-03-01a", "07-03-04a"), 3.0f);  // 1 per slot step
}

// Between rack rows 7 and 10 twelve pairs of places lie exactly 1,88 apart in Z; the rounded Z
// difference counts as below 1,88, so their shifts replace it.
TEST(MapDistanceTest, PlacesExactlyOneEightyEightApartTakeTheShifts) {
  const TSeznamm map = BuiltInMapList();
  const auto hundredths = [](const std::string& text) {
    return std::lround(static_cast<double>(ParseReal(text) * 100));
  };
  int pairs = 0;
  for (const TMapa& seven : map.Rows()) {
    if (seven.Pozice.substr(0, 2) != "07")
      continue;
    for (const TMapa& ten : map.Rows()) {
      if (ten.Pozice.substr(0, 2) != "10")
        continue;
      if (std::labs(hundredths(seven.SouradniceZ) - hundredths(ten.SouradniceZ)) != 188)
        continue;
      ++pairs;
      const std::string a = seven.Pozice.substr(0, 6) + "01" + "abc"[seven.Pozice[6] - '1'];
      const std::string b = ten.Pozice.substr(0, 6) + "01" + "abc"[ten.Pozice[6] - '1'];
      const double expected =
          91.21 + std::labs(hundredths(seven.PosunZ) + hundredths(ten.PosunZ)) / 100.0;
      EXPECT_NEAR(MapDistance(map, a, b), expected, kTwoDecimals) << a << " " << b;
    }
  }
  EXPECT_EQ(pairs, 12);
}

TEST(MapDistanceTest, Thresholds) {
  // Two places a and b of a made-up map: Z, X and shift of each, and the expected result.
  const struct {
    const char* zA;
    const char* xA;
    const char* pA;
    const char* zB;
    const char* xB;
    const char* pB;
    float metres;
  } cases[] = {
      {"0", "0", "0,5", "1,88", "60", "0,25", 60.75f},  // dZ exactly 1,88: shifts
      {"0", "0", "0,5", "1,89", "60", "0,25", 61.89f},  // just above: dZ
      {"0", "0", "5", "1", "50", "5", 51.0f},           // dX exactly 50: dZ
      {"0", "0", "5", "1", "50,01", "5", 60.01f},       // dX above 50: shifts
      {"0", "0", "-1", "0", "80", "0,5", 80.5f},        // the absolute value of the shifts' sum
      {"1,5", "7", "0", "1,5", "7", "0", 0.0f},         // a place to itself
  };
  for (const auto& c : cases) {
    TSeznamm map;
    map.AddMapa("03-01-1", c.zA, c.xA, c.pA);
    map.AddMapa("03-02-1", c.zB, c.xB, c.pB);
    EXPECT_NEAR(MapDistance(map, "03-01-01a", "03-02-01a"), c.metres, 1e-4) << c.zB << " " << c.xB;
  }
  TSeznamm exact;
  exact.AddMapa("03-01-1", "0", "0", "0,5");
  exact.AddMapa("03-02-1", "1,88", "60", "0,25");
  EXPECT_EQ(MapDistance(exact, "03-01-01a", "03-02-01a"), 60.75f);
}

TEST(MapDistanceTest, APlaceWithoutAMapRowIsAnInternalError) {
  const TSeznamm map = BuiltInMapList();
  try {
    MapDistance(map, "20-01-01a", "08-07-01c");
    ADD_FAILURE() << "no error";
  } catch (const InternalError& error) {
    EXPECT_STREQ(error.what(), "no map place for '20-01-01a'");
  }
  EXPECT_THROW(MapDistance(map, "08-07-01c", "06-01-01a"), InternalError);
  EXPECT_THROW(StartDistance(map, "08-07-01c", "20-29-01c"), InternalError);
  EXPECT_THROW(StartDistance(TSeznamm(), "08-07-01c", "05-29-01c"), InternalError);
}

TEST(StartDistanceTest, ZOfThePlaceSeenFromTheStart) {
  const TSeznamm map = BuiltInMapList();
  EXPECT_NEAR(StartDistance(map, "08-07-01c", "05-29-01c"), 39.30, kTwoDecimals);
  EXPECT_NEAR(StartDistance(map, "08-07-01c", "08-05-01a"), 7.44, kTwoDecimals);
  EXPECT_EQ(StartDistance(map, "08-07-01c", "05-29-01c"), 39.3f);
  EXPECT_EQ(StartDistance(map, "08-07-01c", "08-07-05c"), 0.0f);
  EXPECT_NEAR(StartDistance(map, "05-29-01c", "08-07-01c"), 39.30, kTwoDecimals);
}

TEST(AlongAisleDistanceTest, AlongTheRowWithoutAllowanceOrSlots) {
  const struct {
    const char* a;
    const char* exit;
    double metres;
  } cases[] = {
      {"05-03-01a", "05-07-02b", 12.09}, {"05-05-01b", "12-20-01c", 13.02},
      {"05-10-01a", "12-20-01c", 0.0},   {"12-20-05c", "12-20-01c", 0.0},
      {"02-05-01a", "01-01-01a", 19.53},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(AlongAisleDistance(c.a, c.exit), c.metres, kTwoDecimals) << c.a << " " << c.exit;
  }
  EXPECT_EQ(AlongAisleDistance("19-05-03b", "19-05-03b"), 0.0f);
}

}  // namespace
}  // namespace trasor
