#include <gtest/gtest.h>

#include "cli/ReportPrinter.h"
#include "cli/TableText.h"
#include "data/Errors.h"

namespace trasor::cli {
namespace {

// A view with a number column in metres, a text column and a value column typed cell by cell.
GridView Sample() {
  GridView view;
  view.name = "Vzorek";
  view.headers = {"DÉLKA", "POPIS", "HODNOTA"};
  view.columnTypes = {NumberCell(Unit::Metres), kTextCell, kTextCell};
  view.rows = {{"0,93", "Pračka, 7 kg", "12"}, {"10", "Sada \"Eco\"", "007"}, {"1"}};
  view.SetCellType(0, 2, NumberCell());
  return view;
}

// Each machine format as standard output carries it; Continued leaves the header row (and csv-cz's
// byte order mark) out, short rows are filled with empty cells.
TEST(CliTableText, EveryFormatWithAndWithoutItsHeaderRow) {
  const struct Case {
    OutputFormat format;
    std::string header;
    std::string rows;
  } cases[] = {
      {OutputFormat::Tsv, "DÉLKA [m]\tPOPIS\tHODNOTA\n",
       "0.93\tPračka, 7 kg\t12\n10\tSada \"Eco\"\t007\n1\t\t\n"},
      {OutputFormat::Csv, "DÉLKA [m],POPIS,HODNOTA\r\n",
       "0.93,\"Pračka, 7 kg\",12\r\n10,\"Sada \"\"Eco\"\"\",007\r\n1,,\r\n"},
      {OutputFormat::CsvCz, "\xEF\xBB\xBF\x44ÉLKA [m];POPIS;HODNOTA\r\n",
       "0,93;Pračka, 7 kg;12\r\n10;\"Sada \"\"Eco\"\"\";007\r\n1;;\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TableText(Sample(), c.format), c.header + c.rows) << static_cast<int>(c.format);
    EXPECT_EQ(TableText(Sample(), c.format, TableHeader::Continued), c.rows)
        << static_cast<int>(c.format);
  }
  EXPECT_EQ(TableText(Sample(), OutputFormat::Text),
            "DÉLKA  POPIS         HODNOTA\n"
            "0,93   Pračka, 7 kg  12\n"
            "10     Sada \"Eco\"    007\n"
            "1\n");
  EXPECT_EQ(TableText(Sample(), OutputFormat::Text, TableHeader::Hidden),
            "0,93  Pračka, 7 kg  12\n10    Sada \"Eco\"    007\n1\n");
  EXPECT_THROW(TableText(Sample(), OutputFormat::Json), InternalError);
}

// The workbook column of several workbooks moves the types with the cells: numbers stay numbers
// in the joined table, and appended rows keep theirs.
TEST(CliTableText, WorkbookColumnKeepsTheCellTypes) {
  GridView joined = WithWorkbookColumn(Sample(), "a.xlsx");
  AppendRows(joined, WithWorkbookColumn(Sample(), "b;c.csv"));
  EXPECT_EQ(joined.name, "Vzorek");
  EXPECT_EQ(TableText(joined, OutputFormat::Csv),
            "SEŠIT,DÉLKA [m],POPIS,HODNOTA\r\n"
            "a.xlsx,0.93,\"Pračka, 7 kg\",12\r\n"
            "a.xlsx,10,\"Sada \"\"Eco\"\"\",007\r\n"
            "a.xlsx,1,,\r\n"
            "b;c.csv,0.93,\"Pračka, 7 kg\",12\r\n"
            "b;c.csv,10,\"Sada \"\"Eco\"\"\",007\r\n"
            "b;c.csv,1,,\r\n");
  EXPECT_EQ(joined.TypeAt(3, 3), NumberCell());
  EXPECT_EQ(joined.TypeAt(4, 3), kTextCell);
}

}  // namespace
}  // namespace trasor::cli
