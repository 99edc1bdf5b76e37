// Rows that an .ods repeats are read once: the table holds each repeated row, and each run of rows
// without values between rows with values, a single time, however many rows it stands for.
#include <gtest/gtest.h>

#include <string>

#include "HostileWorkbooks.h"
#include "workbook/ReadWorkbook.h"

namespace trasor {
namespace {

using trasor::testing::OdsOfTable;

std::string Row(const std::string& cells, int repeat = 1) {
  const std::string repeated =
      repeat > 1 ? " table:number-rows-repeated=\"" + std::to_string(repeat) + "\"" : "";
  return "<table:table-row" + repeated + ">" + cells + "</table:table-row>";
}

std::string Text(const std::string& text, int repeat = 1) {
  const std::string repeated =
      repeat > 1 ? " table:number-columns-repeated=\"" + std::to_string(repeat) + "\"" : "";
  return "<table:table-cell office:value-type=\"string\"" + repeated + "><text:p>" + text +
         "</text:p></table:table-cell>";
}

std::string Blank(int repeat) {
  return "<table:table-cell table:number-columns-repeated=\"" + std::to_string(repeat) + "\"/>";
}

struct RepeatCase {
  const char* name;
  std::string table;
  CellTable expected;
  std::size_t storedRows;
};

void PrintTo(const RepeatCase& c, std::ostream* out) {
  *out << c.name;
}

CellTable Repeated(const CellRow& row, std::size_t count) {
  return CellTable(count, row);
}

const RepeatCase kRepeatCases[] = {
    {"EveryRowOfTheSheet", Row(Text("x", 5), 1'048'576),
     Repeated({"x", "x", "x", "x", "x"}, 1'048'576), 1},
    {"RowsWithoutValuesBetween",
     Row(Text("a") + Text("b")) + Row(Blank(2), 3) + Row(Blank(1) + Text("c"), 2),
     {{"a", "b"}, {"", ""}, {"", ""}, {"", ""}, {"", "c"}, {"", "c"}},
     3},
    {"RepeatedCellsAcrossRepeatedRows",
     Row(Text("y", 2) + Text("z"), 3) + Row(Text("w")),
     {{"y", "y", "z"}, {"y", "y", "z"}, {"y", "y", "z"}, {"w", "", ""}},
     2},
    // Rows after the last value lie outside the block, however many the file repeats.
    {"EmptyRowsRepeatedToTheEnd",
     Row(Text("a") + Text("b"), 2) + Row(Blank(2), 1'048'574),
     {{"a", "b"}, {"a", "b"}},
     1},
    {"OrdinaryRowsEachInPlace",
     Row(Text("a") + Text("b")) + Row(Text("c")) + Row(Text("d")),
     {{"a", "b"}, {"c", ""}, {"d", ""}},
     3},
};

class OdsRepeatedRows : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(OdsRepeatedRows, AreReadOnceAndReadAsEveryRow) {
  const RepeatCase& c = GetParam();
  const CellTable read = ReadWorkbookBytes(OdsOfTable(c.table));
  EXPECT_EQ(read, c.expected);
  EXPECT_EQ(read.StoredRowCount(), c.storedRows);
}

INSTANTIATE_TEST_SUITE_P(Cases, OdsRepeatedRows, ::testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trasor
