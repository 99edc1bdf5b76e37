// Both CSV dialects, byte for byte and as Python's csv module reads them back.
#include <gtest/gtest.h>

#include "ExampleViews.h"
#include "ExportTestSupport.h"
#include "export/CsvTable.h"
#include "export/ViewFile.h"

namespace trasor {
namespace {

using namespace trasor::testing;

// One view with what is hard in CSV: quotes, both separators, line breaks inside a cell, codes
// with blanks, leading zeros and a row of empty cells.
GridView Tricky() {
  GridView view;
  view.name = "Obsluha";
  view.headers = {"KÓD PNC", "NÁZEV", "DÉLKA", "POČET"};
  view.columnTypes = {kTextCell, kTextCell, NumberCell(Unit::Metres), NumberCell()};
  view.rows = {{"007 12", "Sada \"Eco\"; bílá, 7 kg", "12,5", "2"},
               {"914 521 003", "dva\r\nřádky\na \"třetí\"", "-0,93", "007"},
               {"", "", "", ""}};
  return view;
}

// Numbers get a point, so "12,5" becomes 12.5 and needs no quotes, while a comma inside a text
// forces them. "007" in the number column keeps its zeros.
TEST(CsvTable, ProgramsDialectIsRfc4180WithCommasAndPoints) {
  EXPECT_EQ(CsvTable(Tricky(), CsvDialect::Programs),
            "KÓD PNC,NÁZEV,DÉLKA [m],POČET\r\n"
            "007 12,\"Sada \"\"Eco\"\"; bílá, 7 kg\",12.5,2\r\n"
            "914 521 003,\"dva\r\nřádky\na \"\"třetí\"\"\",-0.93,007\r\n"
            ",,,\r\n");
}

TEST(CsvTable, CzechDialectHasTheBomSemicolonsAndDecimalCommas) {
  EXPECT_EQ(CsvTable(Tricky(), CsvDialect::Czech),
            "\xEF\xBB\xBF"
            "KÓD PNC;NÁZEV;DÉLKA [m];POČET\r\n"
            "007 12;\"Sada \"\"Eco\"\"; bílá, 7 kg\";12,5;2\r\n"
            "914 521 003;\"dva\r\nřádky\na \"\"třetí\"\"\";-0,93;007\r\n"
            ";;;\r\n");
}

// The types sit on single cells here, so the header "value" carries no unit. "-" is typed as
// seconds but is no number and passes unchanged; the byte FF comes out as U+FFFD.
TEST(CsvTable, NumbersLeaveTheirUnitsAndInvalidUtf8IsRepaired) {
  GridView view;
  view.headers = {"item", "value"};
  view.rows = {{"Route length", "412 m"}, {"Time", "0,004 sekund"}, {"Bad \xFF", "-"}};
  view.SetCellType(0, 1, NumberCell(Unit::Metres));
  view.SetCellType(1, 1, NumberCell(Unit::Seconds));
  view.SetCellType(2, 1, NumberCell(Unit::Seconds));
  EXPECT_EQ(CsvTable(view, CsvDialect::Programs),
            "item,value\r\nRoute length,412\r\nTime,0.004\r\nBad \xEF\xBF\xBD,-\r\n");
}

// What a reader of the dialect should find in each cell: the grid's text, numbers without their
// unit and, for programs, with a decimal point.
CellTable ExpectedCells(const GridView& view, CsvDialect dialect) {
  CellTable table;
  CellRow header;
  for (std::size_t c = 0; c < view.ColumnCount(); ++c)
    header.push_back(view.MachineHeader(c));
  table.push_back(header);
  for (std::size_t r = 0; r < view.rows.size(); ++r) {
    CellRow row = view.rows[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      const CellType type = view.TypeAt(r, c);
      // Text cells keep their commas in both dialects; an empty number cell has nothing to
      // convert.
      if (type.kind != CellKind::Number || row[c].empty())
        continue;
      // Cut the unit before comparing: "412 m" in metres leaves "412". A cell without the suffix
      // stays whole.
      if (row[c].ends_with(UnitSuffix(type.unit)))
        row[c].resize(row[c].size() - std::string(UnitSuffix(type.unit)).size());
      if (dialect == CsvDialect::Programs)
        std::replace(row[c].begin(), row[c].end(), ',', '.');
    }
    table.push_back(row);
  }
  return table;
}

// The format argument tells the script which dialect to expect. Its output is escaped, so cells
// with line breaks survive the trip through one text stream.
CellTable ReadBackByPython(const std::string& path, CsvDialect dialect) {
  int status = -1;
  const std::string out =
      CommandOutput("/usr/bin/python3 " + Quoted(HelperScript("csv_cells.py")) + " " +
                        Quoted(path) + (dialect == CsvDialect::Czech ? " csv-cz" : " csv"),
                    &status);
  EXPECT_EQ(status, 0);
  return UnescapedTable(out);
}

// An independent reader checks the quoting: a mistake shared by the writer and the expected
// strings above would still show here.
TEST(CsvTable, PythonReadsBackEveryViewOfTheExampleAndTheTrickyCells) {
  ScratchFolder folder;
  ExampleRun run;
  std::vector<GridView> views = ExampleViews(run);
  views.push_back(Tricky());
  // Each dialect is paired with the file format that should produce it, so WriteViewFile's choice
  // of dialect is tested too.
  for (const auto& [dialect, format] : {std::pair{CsvDialect::Programs, ViewFileFormat::Csv},
                                        std::pair{CsvDialect::Czech, ViewFileFormat::CsvCz}}) {
    for (const GridView& view : views) {
      SCOPED_TRACE(view.name + (dialect == CsvDialect::Czech ? " csv-cz" : " csv"));
      // The same file is written again for each view, so every write after the first also replaces
      // an older file.
      const std::string path = folder / "view.csv";
      WriteViewFile(view, path, format);
      EXPECT_EQ(ReadBackByPython(path, dialect), ExpectedCells(view, dialect));
    }
  }
}

}  // namespace
}  // namespace trasor
