// The same batch written by LibreOffice, Gnumeric, openpyxl and xlwt in every format, and as
// separated text in every encoding and separator, reads into one table: the batch CSV read
// verbatim (scripts/make-fixtures holds the content).
#include <gtest/gtest.h>

#include "WorkbookTestData.h"
#include "workbook/ReadWorkbook.h"

namespace trasor {
namespace {

CellTable ExpectedBatch() {
  return {
      {"4500123456", "08-07-01c", "PNC-001", "Šroubek M6 \"pozink\"", "10", "2,5"},
      {"4500123457", "01-02-03a", "PNC-002", "Matice; žlutá", "0,1", "-3"},
      {"4500123457", "22-15-02b", "", "Podložka, velká", "7", "5.3.2024"},
      {"4500123458", "05-01-01a", "PNC-004", "Kolík §8 ťů", "1234567,125", "5.3.2024 14:30:00"},
      {"4500123458", "05-01-02c", "PNC-005", "", "12", ""},
      {"", "", "", "", "", ""},
      {"poznámka", "", "", "konec", "", ""},
  };
}

class SameContent : public ::testing::TestWithParam<std::string> {};

TEST_P(SameContent, GivesTheBatchTable) {
  CellTable expected = ExpectedBatch();
  if (GetParam() == "batch-gnumeric-biff5.xls") {
    // Gnumeric writes BIFF5 texts in Windows-1252, which has no ť and ů: the file holds "?".
    expected.MutableRow(3)[3] = "Kolík §8 ??";
  }
  EXPECT_EQ(ReadWorkbook(test::DataFile("same/" + GetParam())), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, SameContent,
                         ::testing::Values("batch.csv", "batch-bom-lf.csv", "batch-cp1250.csv",
                                           "batch-comma.csv", "batch-tab.csv",
                                           "batch-libreoffice.xls", "batch-libreoffice.xlsx",
                                           "batch-libreoffice.ods", "batch-gnumeric-biff8.xls",
                                           "batch-gnumeric-biff5.xls", "batch-gnumeric.xlsx",
                                           "batch-gnumeric.ods", "batch-openpyxl.xlsx",
                                           "batch-xlwt.xls"),
                         [](const auto& info) { return test::TestNameOf(info.param); });

TEST(SameContent, EveryFixtureOfTheFolderIsCovered) {
  // A fixture added to same/ without a row above would go untested.
  EXPECT_EQ(test::FilesBelow(test::WorkbookData() / "same").size(), 14u);
}

// Formula cells give their cached results: a number, a text, a boolean, an error, a date, and
// the empty text of a formula that gives "".
class Formulas : public ::testing::TestWithParam<std::string> {};

TEST_P(Formulas, GiveTheirCachedResults) {
  CellTable expected = {
      {"2", "6", "ab", "True", "#DIV/0!", "5.3.2024"},
      {"08-07-01c", "0,5", "", "False", "0,333333333333333", "tučné a obyčejné"},
  };
  if (GetParam() == "formulas-gnumeric-biff5.xls")
    expected.MutableRow(1)[5] = "tu?né a oby?ejné";
  EXPECT_EQ(ReadWorkbook(test::DataFile("formulas/" + GetParam())), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, Formulas,
                         ::testing::Values("formulas-libreoffice.xls", "formulas-libreoffice.xlsx",
                                           "formulas-libreoffice.ods",
                                           "formulas-gnumeric-biff8.xls",
                                           "formulas-gnumeric-biff5.xls", "formulas-gnumeric.xlsx"),
                         [](const auto& info) { return test::TestNameOf(info.param); });

}  // namespace
}  // namespace trasor

namespace trasor {
namespace {

// Separated text in UTF-16 (little endian from LibreOffice and Gnumeric, big endian by hand) reads
// into the same table as the UTF-8 export of the same sheet by the same program.
TEST(Utf16Text, ReadsLikeItsUtf8Twin) {
  const std::pair<const char*, const char*> twins[] = {
      {"utf16/libreoffice-utf16-tab.csv", "utf16/libreoffice-utf8-semicolon.csv"},
      {"utf16/libreoffice-utf16-semicolon.csv", "utf16/libreoffice-utf8-semicolon.csv"},
      {"utf16/libreoffice-utf16-comma.csv", "utf16/libreoffice-utf8-semicolon.csv"},
      {"utf16/gnumeric-utf16.csv", "utf16/gnumeric-utf8.csv"},
      {"utf16/utf16be-comma.csv", "same/batch-comma.csv"},
  };
  for (const auto& [utf16, utf8] : twins) {
    const CellTable twin = ReadWorkbook(test::DataFile(utf8));
    ASSERT_EQ(twin.size(), 7u) << utf8;
    EXPECT_EQ(twin[3][3], "Kolík §8 ťů") << utf8;
    EXPECT_EQ(ReadWorkbook(test::DataFile(utf16)), twin) << utf16;
  }
}

}  // namespace
}  // namespace trasor
