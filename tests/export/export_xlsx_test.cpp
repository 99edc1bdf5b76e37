// .xlsx: every view of the example read back by the program's own reader, and what the package
// says about sheet, header, widths, cell kinds and properties.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>

#include "ExampleViews.h"
#include "ExportTestSupport.h"
#include "export/ExportError.h"
#include "export/StoredNumber.h"
#include "export/ViewFile.h"
#include "export/XlsxWorkbook.h"
#include "workbook/ReadWorkbook.h"

namespace trasor {
namespace {

using namespace trasor::testing;

// The facts that xlsx_facts.py prints, by their first word; cells by reference.
struct XlsxFacts {
  // Every line that is neither a cell nor a width, such as "sheet Ulice 3", with all after the
  // first blank as the value.
  std::map<std::string, std::string> fact;
  std::map<std::string, std::string> cellKind;  // "A1" -> "text"
  std::map<int, double> width;                  // 1-based column
};

// Runs the script on the file and sorts its lines by their first word. Looking at the package
// apart from ReadWorkbook shows what that reader does not return: cell kinds, widths, the frozen
// row and the properties.
XlsxFacts FactsOf(const std::string& path) {
  int status = -1;
  const std::string out = CommandOutput(
      "/usr/bin/python3 " + Quoted(HelperScript("xlsx_facts.py")) + " " + Quoted(path), &status);
  EXPECT_EQ(status, 0) << out;
  XlsxFacts facts;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    // A line of one word has an empty value; without this test, npos + 1 would wrap to 0 and
    // repeat the key.
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    std::istringstream words(rest);
    if (key == "cell") {
      std::string ref, kind;
      words >> ref >> kind;
      facts.cellKind[ref] = kind;
    } else if (key == "width") {
      int column = 0;
      double width = 0;
      words >> column >> width;
      facts.width[column] = width;
    } else {
      facts.fact[key] = rest;
    }
  }
  return facts;
}

// Takes zero-based indices and gives the spreadsheet's reference: row 0, column 1 is "B1".
std::string CellRef(std::size_t row, std::size_t column) {
  std::string letters;
  // Letters count from 1 and have no zero, hence the minus 1 before each step. Column 27 starts as
  // 28: 27 % 26 gives B, then 1 gives A, so "AB".
  for (std::size_t c = column + 1; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row + 1);
}

// The grid as the reader should give it back: machine headers, and numbers in the reader's own
// text form of a number (the grid's text without its unit).
CellTable ExpectedCells(const GridView& view) {
  CellTable table(1);
  for (std::size_t c = 0; c < view.ColumnCount(); ++c)
    table.MutableRow(0).push_back(view.MachineHeader(c));
  for (std::size_t r = 0; r < view.rows.size(); ++r) {
    CellRow row = view.rows[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (const auto number = StoredNumberOf(row[c], view.TypeAt(r, c)))
        row[c] = number->commaText;
    }
    table.push_back(row);
  }
  // The reader ends the block at the last used row: a view's one empty row is not in the file.
  while (table.size() > 1 &&
         std::all_of(table.back().begin(), table.back().end(), [](auto& s) { return s.empty(); }))
    table.pop_back();
  return table;
}

TEST(XlsxWorkbook, EveryViewOfTheExampleReadsBackAsTheGrid) {
  ScratchFolder folder;
  ExampleRun run;
  for (const GridView& view : ExampleViews(run)) {
    SCOPED_TRACE(view.name);
    const std::string path = folder / "view.xlsx";
    WriteViewFile(view, path, ViewFileFormat::Xlsx);
    const CellTable expected = ExpectedCells(view);
    // Happens for a view without rows, or with nothing but empty ones. Each header cell must still
    // be in the file.
    if (expected.size() == 1) {
      // Only the header row: the reader takes no one-row block, so look at the kinds alone.
      EXPECT_EQ(FactsOf(path).cellKind.size(), view.ColumnCount());
      continue;
    }
    EXPECT_EQ(ReadWorkbook(path), expected);

    const XlsxFacts facts = FactsOf(path);
    // One sheet named after the view, with the header row frozen and bold, and the view's name
    // again as the document title.
    EXPECT_EQ(facts.fact.at("sheets"), "1");
    EXPECT_EQ(facts.fact.at("sheet"), view.name);
    EXPECT_EQ(facts.fact.at("frozen"), "1");
    EXPECT_EQ(facts.fact.at("bold-header"), "yes");
    EXPECT_EQ(facts.fact.at("title"), view.name);
    for (std::size_t r = 0; r < view.rows.size(); ++r) {
      for (std::size_t c = 0; c < view.ColumnCount(); ++c) {
        // An empty cell need not appear among the facts, where at() would throw.
        if (view.rows[r][c].empty())
          continue;
        const bool number = view.TypeAt(r, c).kind == CellKind::Number;
        // The header takes the sheet's first row, so view row r is found one row further down.
        EXPECT_EQ(facts.cellKind.at(CellRef(r + 1, c)), number ? "number" : "text")
            << view.headers[c] << " " << view.rows[r][c];
      }
    }
  }
}

TEST(XlsxWorkbook, TextsStayTextsAndColumnsFitTheirContents) {
  ScratchFolder folder;
  GridView view;
  view.name = "Obsluha";
  view.headers = {"KÓD PNC", "NÁZEV", "POČET"};
  view.columnTypes = {kTextCell, kTextCell, NumberCell()};
  // Cells a spreadsheet likes to reinterpret: a code with leading zeros, a text that looks like a
  // formula, a leading blank, a line break, and "1,5" in a text column.
  view.rows = {{"007", "=HYPERLINK(\"x\")", "1"},
               {" 914 521 003", "Lednice s mrazákem\nbílá", "007"},
               {"1,5", std::string(200, 'x'), "12"}};
  const std::string path = folder / "codes.xlsx";
  // The explicit properties replace the defaults: this title instead of the view's name, and a
  // fixed creation time that can be compared exactly below.
  WriteXlsxFile(view, path, {"Seznam pro obsluhu", 1709650800});
  EXPECT_EQ(ReadWorkbook(path), (CellTable{{"KÓD PNC", "NÁZEV", "POČET"},
                                           {"007", "=HYPERLINK(\"x\")", "1"},
                                           {" 914 521 003", "Lednice s mrazákem\nbílá", "007"},
                                           {"1,5", std::string(200, 'x'), "12"}}));
  const XlsxFacts facts = FactsOf(path);
  EXPECT_EQ(facts.cellKind.at("B2"), "text");  // never a formula
  // C3 is the "007" of the number column: the type alone does not make it a number, since its
  // zeros would be lost.
  EXPECT_EQ(facts.cellKind.at("C3"), "text");
  EXPECT_EQ(facts.cellKind.at("C4"), "number");
  EXPECT_EQ(facts.fact.at("title"), "Seznam pro obsluhu");
  EXPECT_EQ(facts.fact.at("created"), "2024-03-05T15:00:00Z");
  // The longest code has 12 characters with its leading blank; the upper bound keeps the column
  // from being merely very wide.
  EXPECT_GE(facts.width.at(1), 12.0);  // " 914 521 003" whole
  EXPECT_LE(facts.width.at(1), 20.0);
  EXPECT_DOUBLE_EQ(facts.width.at(2), 60 + 0.7109375);  // capped (Excel adds its padding)
  EXPECT_LE(facts.width.at(3), 10.0);
}

struct SheetNameCase {
  const char* view;
  const char* sheet;
};

// The case in a test's name: its text, not the bytes of the case.
void PrintTo(const SheetNameCase& c, std::ostream* out) {
  *out << '"' << c.view << '"';
}

class SheetNames : public ::testing::TestWithParam<SheetNameCase> {};

// Tests the name alone, without writing a file.
TEST_P(SheetNames, FollowExcelsRules) {
  EXPECT_EQ(SheetName(GetParam().view), GetParam().sheet);
}

// A sheet name holds at most 31 UTF-16 units. Thirty digits and an emoji would make 32, so the
// whole emoji goes and 30 remain. Forbidden characters become underscores, outer apostrophes are
// dropped, an empty result becomes "List1", and the reserved "history" gets an underscore.
INSTANTIATE_TEST_SUITE_P(
    Table, SheetNames,
    ::testing::Values(
        SheetNameCase{"Nejkratší trasa", "Nejkratší trasa"}, SheetNameCase{"Ulice 3", "Ulice 3"},
        SheetNameCase{"", "List1"}, SheetNameCase{"a:b\\c/d?e*f[g]h", "a_b_c_d_e_f_g_h"},
        SheetNameCase{"'Trasa'", "Trasa"}, SheetNameCase{"'", "List1"},
        SheetNameCase{"history", "history_"},
        SheetNameCase{"Souřadnice hranic mapy skladu 2024", "Souřadnice hranic mapy skladu 2"},
        // An emoji is two UTF-16 units: the cut never splits it.
        SheetNameCase{"123456789012345678901234567890🚚", "123456789012345678901234567890"},
        SheetNameCase{"tab\there", "tab\xEF\xBF\xBDhere"}));

// The table above states the rules; here the library itself has to accept the resulting names, and
// the file must carry the same name that SheetName gives.
TEST(XlsxWorkbook, SheetNamesThatLibxlsxwriterTakes) {
  ScratchFolder folder;
  for (const char* name : {"a:b[c]", "'quoted'", "Souřadnice hranic mapy skladu 2024 a další"}) {
    GridView view;
    view.name = name;
    view.headers = {"A"};
    view.rows = {{"x"}};
    EXPECT_NO_THROW(WriteXlsxFile(view, folder / "named.xlsx")) << name;
    EXPECT_EQ(FactsOf(folder / "named.xlsx").fact.at("sheet"), SheetName(name));
  }
}

// The limit is 32 767 characters, so this text is one too long. The old content is written first
// to show that a refusal leaves the target alone.
TEST(XlsxWorkbook, ACellTooLongForExcelIsRefusedAndNothingIsWritten) {
  ScratchFolder folder;
  GridView view;
  view.name = "Dávka";
  view.headers = {"POPIS"};
  view.rows = {{std::string(32768, 'x')}};
  const std::string path = folder / "long.xlsx";
  WriteBytes(path, "old");
  try {
    WriteXlsxFile(view, path);
    // Leaves the test at once, so a missing error is not hidden by the later checks.
    FAIL() << "no error";
  } catch (const ExportError& error) {
    // Row and column are counted as the spreadsheet shows them: the first data row is row 2, below
    // the header.
    EXPECT_STREQ(error.what(), ("Soubor '" + path +
                                "' nelze zapsat: buňka (řádek 2, sloupec 1) je delší, než .xlsx "
                                "unese (32 767 znaků).")
                                   .c_str());
  }
  EXPECT_EQ(ReadBytes(path), "old");
  // The target is the single entry, so no temporary file stayed behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);
  // Exactly at the limit the same write goes through.
  view.rows = {{std::string(32767, 'x')}};
  EXPECT_NO_THROW(WriteXlsxFile(view, path));
}

}  // namespace
}  // namespace trasor

namespace trasor {
namespace {

std::string PackagePart(const std::string& path, const std::string& part) {
  int status = -1;
  const std::string text = testing::CommandOutput(
      "/usr/bin/python3 -c 'import sys, zipfile; "
      "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())' " +
          testing::Quoted(path) + " " + part,
      &status);
  EXPECT_EQ(status, 0) << part;
  return text;
}

// Every sheet prints on A4 portrait, one page wide, its header row on every page, the page
// numbers in the footer; the printed list comes as a second sheet "Tisk" when it is given.
TEST(XlsxWorkbook, SheetsCarryPrintSettingsAndThePrintedListFollowsAsTisk) {
  testing::ScratchFolder folder;
  GridView view;
  view.name = "Obsluha";
  view.headers = {"KÓD PNC", "POČET"};
  view.columnTypes = {kTextCell, NumberCell()};
  view.rows = {{"914 521 003", "1"}};
  GridView print;
  print.name = "Tisk";
  print.headers = {"ZAST.", "UMÍSTĚNÍ", "POZOR"};
  print.columnTypes = {NumberCell(), kTextCell, kTextCell};
  print.rows = {{"1", "05-03-02b", ""}, {"", "06-04-01a", "! mimo trasu"}};
  const std::string path = folder / "obsluha.xlsx";
  DocumentProperties properties;
  properties.printSheet = print;
  WriteXlsxFile(view, path, properties);

  const std::string workbook = PackagePart(path, "xl/workbook.xml");
  EXPECT_LT(workbook.find("name=\"Obsluha\""), workbook.find("name=\"Tisk\""));
  EXPECT_NE(workbook.find("Obsluha!$1:$1"), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("Tisk!$1:$1"), std::string::npos) << workbook;
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}) {
    SCOPED_TRACE(part);
    const std::string sheet = PackagePart(path, part);
    EXPECT_NE(sheet.find("<pageSetUpPr fitToPage=\"1\"/>"), std::string::npos);
    EXPECT_NE(sheet.find("paperSize=\"9\""), std::string::npos);
    EXPECT_NE(sheet.find("orientation=\"portrait\""), std::string::npos);
    EXPECT_NE(sheet.find("fitToHeight=\"0\""), std::string::npos);
    EXPECT_NE(sheet.find("<oddFooter>&amp;Cstrana &amp;P z &amp;N</oddFooter>"), std::string::npos)
        << sheet;
  }
  EXPECT_EQ(ReadWorkbook(path).at(0).at(0), "KÓD PNC");  // the first sheet stays the grid shown
}

}  // namespace
}  // namespace trasor
