/*
 * Checks the exact text WriteTable puts on a stream as Text, Tsv and Csv. Each test builds a small
 * grid, often by altering Sample, and Written gathers the output in one string, so padding,
 * separators and line ends are compared together.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/TableWriter.h"

namespace trasor::cli {
namespace {

GridView Sample() {
  GridView view;
  view.headers = {"ŘÁDEK", "POPIS", "KUSŮ"};
  view.rows = {{"1", "Pračka, 7 kg", "2"}, {"10", "Sada \"Eco\"", ""}};
  return view;
}

std::string Written(const GridView& view, OutputFormat format,
                    HeaderRow header = HeaderRow::Shown) {
  std::ostringstream out;
  WriteTable(view, format, out, header);
  return out.str();
}

// Widths count characters, not bytes: "ŘÁDEK" is 5 wide in 7 bytes, so "1" gets 4 blanks of
// padding and 2 between columns. The last row ends at its description because its third cell is
// empty.
TEST(CliWriteTable, TextAlignsByDisplayWidthAndTrimsLineEnds) {
  EXPECT_EQ(Written(Sample(), OutputFormat::Text),
            "ŘÁDEK  POPIS         KUSŮ\n"
            "1      Pračka, 7 kg  2\n"
            "10     Sada \"Eco\"\n");
}

TEST(CliWriteTable, TextWithoutHeaderRow) {
  EXPECT_EQ(Written(Sample(), OutputFormat::Text, HeaderRow::Hidden),
            "1   Pračka, 7 kg  2\n"
            "10  Sada \"Eco\"\n");
}

TEST(CliWriteTable, TsvKeepsOneRowPerLineAndTheHeaderAlways) {
  GridView view = Sample();
  // A tab or line feed inside a cell would break the row apart, so each comes out as one space.
  view.rows[0][1] = "Pračka\t7 kg\nbílá";
  EXPECT_EQ(Written(view, OutputFormat::Tsv, HeaderRow::Hidden),
            "ŘÁDEK\tPOPIS\tKUSŮ\n"
            "1\tPračka 7 kg bílá\t2\n"
            "10\tSada \"Eco\"\t\n");
}

TEST(CliWriteTable, CsvQuotesAsRfc4180) {
  GridView view = Sample();
  view.rows.push_back({"11", "dva\r\nřádky", "x"});
  EXPECT_EQ(Written(view, OutputFormat::Csv),
            "ŘÁDEK,POPIS,KUSŮ\r\n"
            "1,\"Pračka, 7 kg\",2\r\n"
            "10,\"Sada \"\"Eco\"\"\",\r\n"
            "11,\"dva\r\nřádky\",x\r\n");
}

TEST(CliWriteTable, ShortRowsAreFilledWithEmptyCells) {
  GridView view;
  view.headers = {"A", "B"};
  view.rows = {{"1"}};
  EXPECT_EQ(Written(view, OutputFormat::Csv), "A,B\r\n1,\r\n");
}

}  // namespace
}  // namespace trasor::cli
