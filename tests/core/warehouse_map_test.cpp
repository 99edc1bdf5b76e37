/*
 * Checks the table that ties rack keys to floor coordinates kept as text with a decimal comma,
 * first on a map filled by hand and then on the built-in one of 100 rows. A key leads to an index
 * through IndexOfPozice and an index to the cells through the getters, so the tests hold both
 * directions and the row order that the fixed indexes rest on. The row test compares the cells as
 * exact strings; the layout test turns them into numbers and compares them with rules for spacing,
 * ends and row counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "BuiltInMapFixture.h"
#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "warehouse/uMapa.h"

namespace trasor {
namespace {

using testing::BuiltInMapList;

// Coordinates in hundredths of a metre: the map texts carry at most two decimals.
long long Hundredths(const std::string& text) {
  // Scaling before rounding turns "40,34" into exactly 4034, so steps of 0,93 compare as integers
  // with no tolerance. The scaled real can lie a hair beside the whole number, and the rounding
  // removes that.
  return static_cast<long long>(RoundHalfEven(ParseReal(text) * 100));
}

TEST(TSeznammTest, AddMapaRefusesAKeyThatIsPresent) {
  TSeznamm map;
  EXPECT_EQ(map.Count(), 0);
  // A key that is absent gives kNone even on an empty map; a lookup does not throw.
  EXPECT_EQ(map.IndexOfPozice("07-01-1"), kNone);
  map.AddMapa("07-01-1", "42,2", "0", "0");
  map.AddMapa("07-01-2", "41,27", "0", "0,93");
  // This repeats the first key with other values. The count of 2 and the old cells at index 0 show
  // that the first row wins: the call neither appends nor overwrites.
  map.AddMapa("07-01-1", "1", "2", "3");
  ASSERT_EQ(map.Count(), 2);
  EXPECT_EQ(map.IndexOfPozice("07-01-1"), 0);
  EXPECT_EQ(map.IndexOfPozice("07-01-2"), 1);
  EXPECT_EQ(map.GetSouradniceZ(0), "42,2");
  EXPECT_EQ(map.GetSouradniceX(0), "0");
  EXPECT_EQ(map.GetPosunZ(0), "0");
  EXPECT_EQ(map.GetPosunZ(1), "0,93");
}

TEST(TSeznammTest, IndexOutsideTheMapIsAnInternalError) {
  const TSeznamm map = BuiltInMapList();
  // Valid indexes run from 0 to 99, so -1 and 100 lie just outside them. kNone is here because the
  // result of a failed lookup may be handed straight to a getter.
  for (int bad : {-1, 100, kNone}) {
    EXPECT_THROW(map.GetPozice(bad), InternalError) << bad;
    EXPECT_THROW(map.GetSouradniceZ(bad), InternalError) << bad;
    EXPECT_THROW(map.GetSouradniceX(bad), InternalError) << bad;
    EXPECT_THROW(map.GetPosunZ(bad), InternalError) << bad;
  }
}

TEST(BuiltInMapTest, FirstLastAndStartRows) {
  TSeznamm map = BuiltInMapList();
  // The checks below use fixed indexes up to 99, so a wrong row count ends the test here.
  ASSERT_EQ(map.Count(), 100);
  EXPECT_EQ(map.GetPozice(0), "01-01-1");
  EXPECT_EQ(map.GetPozice(99), "22-29-3");
  const int start = map.IndexOfPozice("08-07-3");
  ASSERT_EQ(start, 66);
  EXPECT_EQ(map.GetSouradniceZ(start), "0");
  EXPECT_EQ(map.GetSouradniceX(start), "0");
  EXPECT_EQ(map.GetPosunZ(start), "0");

  // Table rows by their number (map index + 1), each cell exactly as the map holds it.
  const struct {
    int number;
    const char* pozice;
    const char* z;
    const char* x;
    const char* posun;
  } rows[] = {
      {1, "01-01-1", "51,2", "92,07", "0"},     {10, "01-04-1", "51,2", "83,7", "0"},
      {15, "01-34-1", "51,2", "0", "0"},        {17, "01-34-3", "51,2", "1,86", "0"},
      {18, "02-01-1", "48", "85,21", "0"},      {26, "07-01-1", "42,2", "0", "0"},
      {28, "07-01-3", "40,34", "0", "1,86"},    {47, "08-01-1", "18,6", "0", "0,93"},
      {68, "10-02-1", "29,2", "91,21", "1,88"}, {79, "10-05-3", "39,43", "91,21", "0,86"},
      {80, "11-01-1", "45,2", "91,21", "0"},    {97, "19-01-1", "15,5", "76,84", "0"},
      {98, "19-26-3", "15,5", "4,3", "0"},      {100, "22-29-3", "12,3", "85,21", "0"},
  };
  for (const auto& row : rows) {
    // The row numbered 26 is index 25, the "07-01-1" that the end of this test reads again.
    const int i = row.number - 1;
    EXPECT_EQ(map.GetPozice(i), row.pozice) << row.number;
    EXPECT_EQ(map.GetSouradniceZ(i), row.z) << row.number;
    EXPECT_EQ(map.GetSouradniceX(i), row.x) << row.number;
    EXPECT_EQ(map.GetPosunZ(i), row.posun) << row.number;
  }

  // Another row for a present key changes nothing.
  map.AddMapa("07-01-1", "1", "2", "3");
  EXPECT_EQ(map.Count(), 100);
  EXPECT_EQ(map.GetPozice(25), "07-01-1");
  EXPECT_EQ(map.GetSouradniceZ(25), "42,2");
  EXPECT_EQ(map.GetSouradniceX(25), "0");
  EXPECT_EQ(map.GetPosunZ(25), "0");
}

TEST(BuiltInMapTest, LookupIsExact) {
  const TSeznamm map = BuiltInMapList();
  // The key "08-07-3" is present, so its variants with a blank, a longer last part or a trailing
  // letter show that nothing is trimmed or matched by prefix.
  for (const char* absent : {"06-01-1", "06-15-2", "09-01-1", "20-01-1", "21-29-3", "08-07-3 ",
                             " 08-07-3", "08-07-03", "08-07-01c", ""}) {
    EXPECT_EQ(map.IndexOfPozice(absent), kNone) << absent;
  }
  // The round trip also proves that no key occurs twice: a repeated key would give one index for
  // two rows and fail at one of them.
  for (int i = 0; i < map.Count(); ++i)
    EXPECT_EQ(map.IndexOfPozice(map.GetPozice(i)), i);
}

TEST(BuiltInMapTest, RowsPerRackRowAndCoordinatesFollowTheLayout) {
  const TSeznamm map = BuiltInMapList();
  std::map<int, int> rowsPerRackRow;
  std::set<std::string> keys;
  for (const TMapa& row : map.Rows()) {
    // The first two characters of a key are its rack row, so "07-01-1" counts for 7.
    ++rowsPerRackRow[ParseInt(row.Pozice.substr(0, 2))];
    keys.insert(row.Pozice);
    EXPECT_EQ(row.Pozice.size(), 7u);
    EXPECT_NO_THROW(ParseReal(row.SouradniceZ));
    EXPECT_NO_THROW(ParseReal(row.SouradniceX));
    EXPECT_NO_THROW(ParseReal(row.PosunZ));
  }
  EXPECT_EQ(keys.size(), 100u);
  const std::map<int, int> expected = {{1, 17}, {2, 2},   {3, 2},  {4, 2},  {5, 2},  {7, 21},
                                       {8, 21}, {10, 12}, {11, 3}, {12, 2}, {13, 2}, {14, 2},
                                       {15, 2}, {16, 2},  {17, 2}, {18, 2}, {19, 2}, {22, 2}};
  EXPECT_EQ(rowsPerRackRow, expected);

  // Rack rows 7 and 8 fall by 0,93 per key at X 0, towards the start at Z 0.
  for (const auto& [first, last, z0] : {std::tuple{25, 45, 4220LL}, std::tuple{46, 66, 1860LL}}) {
    for (int i = first; i <= last; ++i) {
      // Index 27 is two keys after 25, which gives 4220 - 186 = 4034, the "40,34" of "07-01-3".
      // The second run ends at index 66 with 1860 - 93 * 20 = 0.
      EXPECT_EQ(Hundredths(map.GetSouradniceZ(i)), z0 - 93 * (i - first)) << i;
      EXPECT_EQ(Hundredths(map.GetSouradniceX(i)), 0) << i;
    }
  }
  // Rack row 10 rises by 0,93 per key at X 91,21.
  for (int i = 67; i <= 78; ++i) {
    // The last key, index 78, gives 2920 + 93 * 11 = 3943, the "39,43" of "10-05-3".
    EXPECT_EQ(Hundredths(map.GetSouradniceZ(i)), 2920 + 93 * (i - 67)) << i;
    EXPECT_EQ(Hundredths(map.GetSouradniceX(i)), 9121) << i;
  }
  // The two-row rack rows: section 01 level 1 and section 29 level 3 at the two ends.
  const std::set<int> firstAtFarEnd = {2, 3, 5, 13, 15, 17};
  for (int rackRow : {2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18, 22}) {
    // Keys carry the rack row with two digits, so 2 must become "02" for the lookup to find it.
    const std::string row = rackRow < 10 ? "0" + FormatInt(rackRow) : FormatInt(rackRow);
    const int first = map.IndexOfPozice(row + "-01-1");
    const int last = map.IndexOfPozice(row + "-29-3");
    // Both lookups must succeed before their results serve as indexes, since a getter throws on
    // kNone.
    ASSERT_NE(first, kNone) << row;
    ASSERT_NE(last, kNone) << row;
    EXPECT_EQ(last, first + 1);
    EXPECT_EQ(map.GetSouradniceZ(first), map.GetSouradniceZ(last));
    // Rack row 2 is in the set, so its section 01 lies at X 85,21 and its section 29 at 4,3; rack
    // row 22 is not, and its ends are the other way round.
    const bool far = firstAtFarEnd.count(rackRow) != 0;
    EXPECT_EQ(map.GetSouradniceX(first), far ? "85,21" : "4,3") << row;
    EXPECT_EQ(map.GetSouradniceX(last), far ? "4,3" : "85,21") << row;
  }
}

}  // namespace
}  // namespace trasor
