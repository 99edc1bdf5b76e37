#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BuiltInMapFixture.h"
#include "floor/FloorGeometry.h"
#include "floor/FloorLegs.h"

namespace trasor {
namespace {

const FloorGeometry& Floor() {
  static const FloorGeometry floor(testing::BuiltInMapList());
  return floor;
}

FloorPoint P(const char* address) {
  return Floor().PlaceOf(address)->point;
}

struct LegCase {
  const char* from;
  const char* to;
  std::vector<FloorPoint> after;  // the vertices the leg appends after `from`
};

// Aisle 3 walks at z 37,7, aisle 1 at 49,6.
TEST(FloorLegsTest, LegsFollowTheWayTheDistancesPriceThem) {
  const LegCase cases[] = {
      // One rack row: along its face, place to place.
      {"05-03-01a", "05-07-02b", {P("05-07-02b")}},
      // Across the aisle: out to the walking line, along it, in to the place.
      {"05-05-01b",
       "12-20-01c",
       {{37.7, P("05-05-01b").x}, {37.7, P("12-20-01c").x}, P("12-20-01c")}},
      // Facing places: straight across.
      {"05-10-01a", "12-20-01c", {{37.7, P("05-10-01a").x}, P("12-20-01c")}},
      // Between aisles at one end of the rows: along z only, at the rows' end.
      {"12-29-01c", "13-01-01a", {P("13-01-01a")}},
      // Between aisles from one end to the other: along the aisle, then along z.
      {"02-29-01c", "13-01-01a", {{49.6, 4.3}, {49.6, 85.21}, {33.35, 85.21}}},
      // From the start: along x to the rows' end, then along z.
      {"08-07-01c", "05-29-01c", {{0, 4.3}, {39.3, 4.3}}},
      // Along a cross row.
      {"08-07-01c", "07-03-01a", {{36.62, 0}}},
      // A twin end node lies where its end node does: nothing is added.
      {"05-01-01a", "05-01-02a", {}},
  };
  for (const LegCase& leg : cases) {
    std::vector<FloorPoint> line{P(leg.from)};
    AppendLeg(*Floor().PlaceOf(leg.from), *Floor().PlaceOf(leg.to), line);
    const std::vector<FloorPoint> after(line.begin() + 1, line.end());
    ASSERT_EQ(after.size(), leg.after.size()) << leg.from << " -> " << leg.to;
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i].z, leg.after[i].z, 1e-9) << leg.from << " -> " << leg.to << " #" << i;
      EXPECT_NEAR(after[i].x, leg.after[i].x, 1e-9) << leg.from << " -> " << leg.to << " #" << i;
    }
  }
}

TEST(FloorLegsTest, PolylineLength) {
  EXPECT_DOUBLE_EQ(PolylineLengthM({}), 0);
  EXPECT_DOUBLE_EQ(PolylineLengthM({{0, 0}}), 0);
  EXPECT_DOUBLE_EQ(PolylineLengthM({{0, 0}, {3, 4}, {3, 10}}), 11);
}

}  // namespace
}  // namespace trasor
