/*
 * Checks the texts used to point at spreadsheet cells: zero-based indexes turned into column and
 * range names, and cell contents quoted at a bounded length without splitting a UTF-8 character.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CellName.h"
#include "data/CellQuote.h"
#include "text/Utf8Text.h"

namespace trasor {
namespace {

TEST(CellNameTest, ColumnsAndRangesAsASpreadsheetNamesThem) {
  const struct {
    std::size_t column;
    // There is no zero digit: after Z (25) comes AA (26), and the two-letter names end at 25 + 26
    // * 26 = 701, ZZ.
    const char* name;
  } columns[] = {{0, "A"}, {4, "E"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}};
  for (const auto& c : columns)
    EXPECT_EQ(ColumnName(c.column), c.name) << c.column;
  // Rows come before columns: rows 2 to 4 in column 1 give B3:B5.
  EXPECT_EQ(RangeName({2, 1, 4, 1}), "B3:B5");
  EXPECT_EQ(RangeName({0, 0, 0, 0}), "A1");
}

// A note quotes a cell on one short line, in valid UTF-8, whatever the cell holds.
TEST(CellQuoteTest, QuotesShortCellsWholeAndCutsLongOnesAtACharacter) {
  EXPECT_EQ(QuotedCell("abc"), "„abc“");
  EXPECT_EQ(QuotedCell(""), "„“");
  EXPECT_EQ(QuotedCell("a\xff"), "„a\xEF\xBF\xBD“");  // repaired
  // Each "č" takes two bytes, so shifting the start byte by byte puts the cut both between and
  // inside characters. The bounds below allow 37 to 40 bytes of cell text.
  for (std::size_t lead = 30; lead < 42; ++lead) {
    const std::string cell = std::string(lead, 'x') + "čččččččččč";
    const std::string quoted = QuotedCell(cell);
    EXPECT_TRUE(IsValidUtf8(quoted)) << lead;
    EXPECT_EQ(quoted.rfind("…“"), quoted.size() - std::string("…“").size()) << lead;
    EXPECT_LE(quoted.size(), std::string("„“…").size() + 40) << lead;
    EXPECT_GE(quoted.size(), std::string("„“…").size() + 37) << lead;
  }
}

}  // namespace
}  // namespace trasor
