// One small hand-made file per case that the writers of the batch fixtures do not produce.
#include <gtest/gtest.h>

#include "WorkbookTestData.h"
#include "workbook/ReadWorkbook.h"

namespace trasor {
namespace {

CellTable Read(const std::string& relative) {
  return ReadWorkbook(test::DataFile(relative));
}

TEST(XlsxCases, InlineStringsCellsWithoutReferencesAndStyledEmptyCells) {
  // First worksheet after a chart sheet, by an absolute target; no shared strings part; rich
  // runs joined and the phonetic run left out; whitespace kept; cells without r by position;
  // a lying <dimension>; styled cells without value at F10 and H20 do not count; the currency
  // format is no date; a formula string keeps its line feed.
  const CellTable expected = {
      {"  lead and trail  ", "bold", "2,5", "True", "#DIV/0!"},
      {"5.3.2024", "5.3.2024 14:30:00", "1234,5", "0,25", "line1\nline2"},
      {"", "", "", "", ""},
      {"", "", "False", "", ""},
  };
  EXPECT_EQ(Read("xlsx/inline-no-r.xlsx"), expected);
}

TEST(XlsxCases, SharedStringsByARelativeTargetThatClimbs) {
  // The empty shared string in B2 is no value; 1e-7 has no exponent.
  const CellTable expected = {{"Šroubek", "a b"}, {"0,0000001", ""}};
  EXPECT_EQ(Read("xlsx/shared-relative.xlsx"), expected);
}

TEST(XlsxCases, DateSystem1904AndIsoDateCells) {
  const CellTable expected = {{"2.1.1904", "5.3.2024 14:30:00"}};
  EXPECT_EQ(Read("xlsx/date1904.xlsx"), expected);
}

TEST(OdsCases, RepeatsParagraphsSpacesAndAnnotations) {
  // Text of several paragraphs joined by a line feed, text:s, tab and line break; the number
  // value wins over its displayed text; the annotation is no content; a repeated row with values
  // repeats; the million trailing rows and columns of repeats are no cells.
  const CellTable expected = {
      {"a   b\tc\nd\ndruhý odstavec", "", "", "2,5", ""},
      {"True", "0,25", "0,25", "", ""},
      {"True", "0,25", "0,25", "", ""},
      {"", "", "", "", ""},
      {"", "", "", "", ""},
      {"", "", "", "", ""},
      {"5.3.2024", "5.3.2024 14:30:00", "14:30:00", "", "4500123456"},
  };
  EXPECT_EQ(Read("ods/repeats.ods"), expected);
}

TEST(XlsCases, EveryCellRecordOfBiff8) {
  // SST strings across a CONTINUE that switches to UTF-16, rich text with runs and phonetic
  // block; RK integer, RK /100 and RK double; MULRK with a date; NUMBER with a date-time;
  // FORMULA number, text (STRING after a shared formula), boolean, error and empty text;
  // BOOLERR; LABEL; RSTRING; BLANK and MULBLANK beyond the block (formatting only); a chart
  // sheet before the worksheet; a chart embedded in the worksheet; a DIMENSIONS that lies.
  const CellTable expected = {
      {"celý", "ABCDEFGčřž", "rich", "42", "2,5", "1,5"},
      {"1", "2", "5.3.2024", "4500123456", "5.3.2024 14:30:00", "0,3"},
      {"6", "ab", "True", "#DIV/0!", "", "False"},
      {"Šroubek", "rich", "#N/A", "", "", ""},
  };
  EXPECT_EQ(Read("xls/records-biff8.xls"), expected);
}

TEST(XlsCases, Biff5TextsInTheirCodePage) {
  const CellTable expected = {{"Šroubek žluťoučký", "5.3.2024"}, {"vzorec ěš", "-7"}};
  EXPECT_EQ(Read("xls/biff5-cp1250.xls"), expected);
}

TEST(XlsCases, DateSystem1904) {
  const CellTable expected = {{"2.1.1904", "1904"}};
  EXPECT_EQ(Read("xls/date1904.xls"), expected);
}

TEST(CsvCases, QuotingRules) {
  // "" inside quotes, the separator and a line break inside quotes, an empty quoted field, and
  // trailing separators and an empty last record that widen nothing.
  const CellTable expected = {
      {"a", "b;c", "say \"hi\"", ""},
      {"multi\nline", "x", "", ""},
      {"", "", "", "last"},
  };
  EXPECT_EQ(Read("csv/quoted.csv"), expected);
}

}  // namespace
}  // namespace trasor
