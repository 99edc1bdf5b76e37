#include <gtest/gtest.h>

#include <sstream>

#include "cli/TableWriter.h"
#include "cli/Utf8Text.h"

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

TEST(CliDisplayWidth, CountsColumnsNotBytes) {
  struct Case {
    const char* text;
    std::size_t width;
  } cases[] = {
      {"", 0},
      {"ADRESA", 6},
      {"ŘÁDEK", 5},  // precomposed Czech letters, two bytes each
      {"ÚSPORA V MIN.", 13},
      {"e\xCC\x81", 1},                 // e + combining acute accent
      {"\xE6\x97\xA5\xE6\x9C\xAC", 4},  // two wide CJK characters
      {"\xFF"
       "a",
       2},          // an invalid byte still takes a column
      {"\xC3", 1},  // a truncated sequence
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

TEST(CliValidUtf8, ReplacesInvalidBytesOnly) {
  EXPECT_EQ(ValidUtf8("Dávka"), "Dávka");
  EXPECT_EQ(ValidUtf8("P\xF8"
                      "ekladi\xB9t\xEC"),
            "P\xEF\xBF\xBD"
            "ekladi\xEF\xBF\xBDt\xEF\xBF\xBD");
  EXPECT_EQ(ValidUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // overlong '/'
  EXPECT_EQ(ValidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
}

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
