#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/BuiltInMapFixture.h"
#include "core/RandomBatch.h"
#include "data/Errors.h"
#include "floor/FloorGeometry.h"
#include "warehouse/Address.h"

namespace trasor {
namespace {

constexpr double kTolerance = 1e-9;

const FloorGeometry& Floor() {
  static const FloorGeometry floor(testing::BuiltInMapList());
  return floor;
}

FloorPlace PlaceOf(const std::string& address) {
  const std::optional<FloorPlace> place = Floor().PlaceOf(address);
  EXPECT_TRUE(place.has_value()) << address;
  return place.value_or(FloorPlace{});
}

std::string Address(int row, int section, char letter) {
  return testing::RandomBatch::Address(row, section, 1, letter);
}

const RackRowOutline& RackRow(int row) {
  for (const RackRowOutline& outline : Floor().RackRows()) {
    if (outline.row == row)
      return outline;
  }
  ADD_FAILURE() << "no rack row " << row;
  return Floor().RackRows().front();
}

struct PinnedPlace {
  const char* address;
  double z;
  double x;
  bool fromMap;
};

// The map's own places keep the map's coordinates; places between two map places of a row lie
// evenly spaced by place number (rack row 01 steps 0,93 m, the rows mapped at their two ends only
// step their 80,91 m over 86 places); before the first map place a row goes on by 0,93 m.
TEST(FloorGeometryTest, PlacesLieWhereTheMapPutsThem) {
  const double endStep = 80.91 / 86;
  const PinnedPlace pinned[] = {
      {"08-07-01c", 0, 0, true},  // the start
      {"01-01-01a", 51.2, 92.07, true},
      {"02-29-03c", 48, 4.3, true},
      {"19-01-01a", 15.5, 76.84, true},
      {"10-02-01a", 29.2, 91.21, true},
      {"11-01-03a", 45.2, 91.21, true},  // slot 03, letter a: key 11-01-1
      {"07-04-01b", 32.9, 0, true},
      {"01-05-01a", 51.2, 92.07 - 12 * 0.93, false},  // between 01-04-1 and 01-32-3
      {"01-20-02b", 51.2, 92.07 - 58 * 0.93, false},
      {"05-02-01a", 39.3, 85.21 - 3 * endStep, false},
      {"12-15-02b", 36.1, (4.3 + 85.21) / 2, false},  // place 43 of 86: the row's middle
      {"04-29-01b", 42.05, 85.21 - endStep, false},
      {"19-26-01b", 15.5, 4.3 + 72.54 / 77, false},
      {"10-01-01c", 29.2 - 0.93, 91.21, false},  // one place before the map's first
      {"10-01-01a", 29.2 - 3 * 0.93, 91.21, false},
  };
  for (const PinnedPlace& p : pinned) {
    const FloorPlace place = PlaceOf(p.address);
    EXPECT_NEAR(place.point.z, p.z, kTolerance) << p.address;
    EXPECT_NEAR(place.point.x, p.x, kTolerance) << p.address;
    EXPECT_EQ(place.fromMap, p.fromMap) << p.address;
    EXPECT_TRUE(place.rowInMap) << p.address;
    EXPECT_FALSE(place.clamped) << p.address;
  }
  EXPECT_EQ(Floor().Start(), (FloorPoint{0, 0}));
}

// Rack rows without map places are placed beside their neighbours: 06 goes on from row 07's
// first place, 09 from row 10's, three sections each; 20 and 21 stand beyond row 22.
TEST(FloorGeometryTest, RowsOutsideTheMapStandBesideTheirNeighbours) {
  const PinnedPlace placed[] = {
      {"06-03-01c", 42.2 + 0.93, 0, false},  // next to 07-01-1
      {"06-01-01a", 42.2 + 9 * 0.93, 0, false},
      {"09-03-01c", 29.2 - 4 * 0.93, 91.21, false},  // next to 10-01-1
      {"20-01-01a", 12.3 - 2.75, 85.21, false},      // back to back with row 22
      {"20-29-01c", 12.3 - 2.75, 4.3, false},
      {"21-01-01a", 12.3 - 2.75 - 3.2, 4.3, false},  // across a passage as wide as an aisle
  };
  for (const PinnedPlace& p : placed) {
    const FloorPlace place = PlaceOf(p.address);
    EXPECT_NEAR(place.point.z, p.z, kTolerance) << p.address;
    EXPECT_NEAR(place.point.x, p.x, kTolerance) << p.address;
    EXPECT_FALSE(place.rowInMap) << p.address;
    EXPECT_FALSE(place.fromMap) << p.address;
  }
  for (const int row : {6, 9, 20, 21})
    EXPECT_FALSE(RackRow(row).inMap) << row;
  EXPECT_TRUE(RackRow(7).inMap);
}

TEST(FloorGeometryTest, AddressesOffTheFloor) {
  // Beyond a row's last place (or before its first) the place is drawn at the row's end.
  const FloorPlace beyond = PlaceOf("05-45-01a");
  EXPECT_TRUE(beyond.clamped);
  EXPECT_EQ(beyond.point, PlaceOf("05-29-01c").point);
  EXPECT_TRUE(PlaceOf("05-00-01b").clamped);
  EXPECT_EQ(PlaceOf("05-00-01b").point, PlaceOf("05-01-01a").point);
  for (const char* address : {"25-01-01a", "00-01-01a", "ab-01-01a", "05-xy-01a", ""})
    EXPECT_FALSE(Floor().PlaceOf(address).has_value()) << address;
}

// Across an aisle the distances see section s of one row facing section |s - 30| of the other
// (level letters mirrored); the interpolated places keep those pairs face to face.
TEST(FloorGeometryTest, FacingPlacesStandFaceToFace) {
  for (const int row : {3, 4, 5, 12, 13, 14, 15, 16, 17, 18}) {
    for (int section = 1; section <= 29; ++section) {
      for (const char letter : {'a', 'b', 'c'}) {
        const std::string address = Address(row, section, letter);
        const FacingPlaceValue facing = FacingPlaceOf(address);
        int other = 0;
        for (int candidate = 1; candidate <= 22; ++candidate) {
          if (candidate != row && AisleOfRowNumber(candidate) == AisleOfRowNumber(row))
            other = candidate;
        }
        const std::string across = Address(other, facing.section, "abc"[facing.level - 1]);
        EXPECT_NEAR(PlaceOf(address).point.x, PlaceOf(across).point.x, 1e-6)
            << address << " faces " << across;
      }
    }
  }
}

TEST(FloorGeometryTest, EveryPlaceLiesInsideItsRackRow) {
  for (int row = 1; row <= 22; ++row) {
    int placesSeen = 0;
    for (int section = 1; section <= 34; ++section) {
      for (const char letter : {'a', 'b', 'c'}) {
        const FloorPlace place = PlaceOf(Address(row, section, letter));
        if (place.clamped)
          continue;
        ++placesSeen;
        EXPECT_TRUE(RackRow(row).outline.Contains(place.point, 1e-9))
            << Address(row, section, letter);
      }
    }
    EXPECT_GE(placesSeen, 3) << row;
  }
  for (const RackRowOutline& outline : Floor().RackRows())
    EXPECT_TRUE(Floor().Bounds().Contains({outline.outline.zMin, outline.outline.xMin}));
}

bool Overlap(const FloorRect& a, const FloorRect& b) {
  constexpr double kTouch = 1e-6;
  return a.zMin < b.zMax - kTouch && b.zMin < a.zMax - kTouch && a.xMin < b.xMax - kTouch &&
         b.xMin < a.xMax - kTouch;
}

TEST(FloorGeometryTest, RackRowsAndAislesDoNotOverlap) {
  const std::vector<RackRowOutline>& racks = Floor().RackRows();
  ASSERT_EQ(racks.size(), 22u);
  for (std::size_t i = 0; i < racks.size(); ++i) {
    for (std::size_t j = i + 1; j < racks.size(); ++j) {
      EXPECT_FALSE(Overlap(racks[i].outline, racks[j].outline))
          << racks[i].row << " and " << racks[j].row;
    }
    for (const AisleOutline& aisle : Floor().Aisles())
      EXPECT_FALSE(Overlap(racks[i].outline, aisle.outline)) << racks[i].row << " in aisle";
  }
}

TEST(FloorGeometryTest, WalkingLinesRunBetweenTheAislesRows) {
  const int rows[7][2] = {{1, 2}, {3, 4}, {5, 12}, {13, 14}, {15, 16}, {17, 18}, {19, 22}};
  ASSERT_EQ(Floor().Aisles().size(), 7u);
  for (const AisleOutline& aisle : Floor().Aisles()) {
    const int a = rows[aisle.aisle - 1][0];
    const int b = rows[aisle.aisle - 1][1];
    EXPECT_TRUE((aisle.rowA == a && aisle.rowB == b) || (aisle.rowA == b && aisle.rowB == a));
    const double zA = PlaceOf(Address(aisle.rowA, 1, 'a')).point.z;
    const double zB = PlaceOf(Address(aisle.rowB, 1, 'a')).point.z;
    EXPECT_NEAR(zA - zB, 3.2, 1e-9) << aisle.aisle;  // the aisle's width, as the distances add it
    EXPECT_NEAR(aisle.walkingZ, (zA + zB) / 2, 1e-9) << aisle.aisle;
    EXPECT_LT(RackRow(aisle.rowB).outline.zMax, aisle.walkingZ);
    EXPECT_GT(RackRow(aisle.rowA).outline.zMin, aisle.walkingZ);
    // A place's walking point is across from it on the line.
    const FloorPlace place = PlaceOf(Address(aisle.rowA, 7, 'b'));
    EXPECT_EQ(place.walking, (FloorPoint{aisle.walkingZ, place.point.x}));
    EXPECT_EQ(place.intoRack, (FloorPoint{1, 0}));
  }
  EXPECT_EQ(Floor().Aisle(0), nullptr);
  EXPECT_EQ(Floor().Aisle(8), nullptr);
  // Outside the aisles a place is its own walking point.
  EXPECT_EQ(PlaceOf("07-02-01a").walking, PlaceOf("07-02-01a").point);
}

// The floor is read from the map it is given, not from a copy of the built-in table.
TEST(FloorGeometryTest, ReadsTheMapItIsGiven) {
  const TSeznamm builtIn = testing::BuiltInMapList();
  TSeznamm map;
  for (const TMapa& row : builtIn.Rows()) {
    const bool moved = row.Pozice == "02-01-1" || row.Pozice == "02-29-3";
    map.AddMapa(row.Pozice, moved ? "49,5" : row.SouradniceZ, row.SouradniceX, row.PosunZ);
  }
  const FloorGeometry floor(map);
  EXPECT_DOUBLE_EQ(floor.PlaceOf("02-10-01a")->point.z, 49.5);
  EXPECT_DOUBLE_EQ(floor.Aisle(1)->walkingZ, (51.2 + 49.5) / 2);

  TSeznamm withoutRow05;
  for (const TMapa& row : builtIn.Rows()) {
    if (row.Pozice.rfind("05-", 0) != 0)
      withoutRow05.AddMapa(row.Pozice, row.SouradniceZ, row.SouradniceX, row.PosunZ);
  }
  EXPECT_THROW(FloorGeometry{withoutRow05}, InternalError);
}

}  // namespace
}  // namespace trasor
