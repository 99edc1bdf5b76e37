// What a workbook tells besides its cells: one workbook per writer whose first worksheet is
// hidden and not the one it opens on, with a merged range, a hidden row and (where the writer
// computes nothing) a formula without a stored value.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "WorkbookTestData.h"
#include "workbook/ReadWorkbook.h"

namespace trasor {
namespace {

// The facts' ranges and places as tuples, which the test framework compares and prints.
std::vector<std::tuple<int, int, int, int>> Ranges(const std::vector<CellRange>& ranges) {
  std::vector<std::tuple<int, int, int, int>> out;
  for (const CellRange& r : ranges)
    out.emplace_back(r.firstRow, r.firstColumn, r.lastRow, r.lastColumn);
  return out;
}

std::vector<std::pair<int, int>> Places(const std::vector<CellPlace>& places) {
  std::vector<std::pair<int, int>> out;
  for (const CellPlace& p : places)
    out.emplace_back(p.row, p.column);
  return out;
}

struct FactsCase {
  const char* file;
  const char* formulaCell;  // E2 as the writer left it
  bool hidden;              // the writer keeps the first sheet hidden
  bool anotherActive;       // ... and opening on the second
  bool formulaWithoutValue;
};

class Facts : public ::testing::TestWithParam<FactsCase> {};

TEST_P(Facts, OfTheFirstWorksheet) {
  const FactsCase& c = GetParam();
  const ReadResult result = ReadWorkbookWithFacts(test::DataFile(std::string("facts/") + c.file));
  const CellTable cells = {
      {"4500123456", "08-07-01c", "PNC-001", "Šroubek", "10"},
      {"4500123457", "01-02-03a", "PNC-002", "Matice", c.formulaCell},
      {"", "22-15-02b", "PNC-003", "Podložka", "7"},
  };
  EXPECT_EQ(result.cells, cells);
  const WorkbookFacts& facts = result.facts;
  EXPECT_EQ(facts.sheetNames, (std::vector<std::string>{"Dávka", "Druhý"}));
  EXPECT_EQ(facts.sheetRead, 0);
  EXPECT_EQ(facts.sheetReadHidden, c.hidden);
  EXPECT_EQ(facts.anotherSheetActive, c.anotherActive);
  EXPECT_EQ(Ranges(facts.mergedRanges),
            (std::vector<std::tuple<int, int, int, int>>{{1, 0, 2, 0}}));
  EXPECT_EQ(facts.hiddenRows, (std::vector<int>{2}));
  EXPECT_EQ(Places(facts.formulasWithoutValue),
            (c.formulaWithoutValue ? std::vector<std::pair<int, int>>{{1, 4}}
                                   : std::vector<std::pair<int, int>>{}));
}

// LibreOffice computes the formula; its .xls and .xlsx export shows the hidden sheet and opens
// on the first, and its .ods keeps the hidden sheet but not where the view was.
INSTANTIATE_TEST_SUITE_P(
    EveryWriter, Facts,
    ::testing::Values(FactsCase{"facts-openpyxl.xlsx", "", true, true, true},
                      FactsCase{"facts.xls", "", true, true, true},
                      FactsCase{"facts-xlwt.xls", "", true, true, false},
                      FactsCase{"facts.ods", "", true, true, true},
                      FactsCase{"facts-libreoffice.xlsx", "20", false, false, false},
                      FactsCase{"facts-libreoffice.xls", "20", false, false, false},
                      FactsCase{"facts-libreoffice.ods", "20", true, false, false}),
    [](const auto& info) { return test::TestNameOf(info.param.file); });

TEST(Facts, PlainWorkbooksTellNothingBeyondTheirSheets) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"same/batch-libreoffice.xlsx", {"batch"}},
      {"same/batch-libreoffice.xls", {"batch"}},
      {"same/batch-libreoffice.ods", {"batch"}},
      {"same/batch-openpyxl.xlsx", {"Sheet", "Druhý"}},
      {"same/batch-xlwt.xls", {"Dávka", "Druhý"}},
      {"formulas/formulas-libreoffice.xlsx", {"Vzorce", "Druhý"}},
      {"formulas/formulas-gnumeric-biff8.xls", {"Vzorce", "Druhý"}},
      {"xlsx/inline-no-r.xlsx", {"Dávka"}},  // the chart sheet before it is no worksheet
      {"same/batch.csv", {}},
  };
  for (const auto& [file, names] : cases) {
    const WorkbookFacts facts = ReadWorkbookWithFacts(test::DataFile(file)).facts;
    EXPECT_EQ(facts.sheetNames, names) << file;
    EXPECT_FALSE(facts.sheetReadHidden) << file;
    EXPECT_TRUE(facts.mergedRanges.empty()) << file;
    EXPECT_TRUE(facts.hiddenRows.empty()) << file;
    EXPECT_TRUE(facts.formulasWithoutValue.empty()) << file;
  }
}

TEST(Facts, AnOdsFormulaOfTheEmptyTextStoresNoValue) {
  // LibreOffice writes ="" without any value: the file cannot tell it from one never computed.
  const WorkbookFacts facts =
      ReadWorkbookWithFacts(test::DataFile("formulas/formulas-libreoffice.ods")).facts;
  EXPECT_EQ(facts.sheetNames, (std::vector<std::string>{"Vzorce", "Druhý"}));
  EXPECT_EQ(Places(facts.formulasWithoutValue), (std::vector<std::pair<int, int>>{{1, 2}}));
}

}  // namespace
}  // namespace trasor
