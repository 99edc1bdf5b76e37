// Every file that cannot give a table ends in a WorkbookError whose text says why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WorkbookTestData.h"
#include "workbook/CsvReader.h"
#include "workbook/ReadWorkbook.h"
#include "workbook/WorkbookError.h"

namespace trasor {
namespace {

using ::testing::HasSubstr;

// Success gives the text "no error", which contains none of the expected reasons, so a file that
// reads by mistake fails with a readable message. An exception of another type is not caught here
// and fails the test by itself.
std::string ErrorOf(const std::string& path) {
  try {
    ReadWorkbook(path);
  } catch (const WorkbookError& error) {
    return error.what();
  }
  return "no error";
}

struct FailureCase {
  const char* file;
  const char* reason;
};

class Failure : public ::testing::TestWithParam<FailureCase> {};

// The reason is matched as a part of the message, so the wording around it may change. The file
// name must be there too, so that a user with several files knows which one was refused.
TEST_P(Failure, EndsWithItsReason) {
  const std::string message = ErrorOf(test::DataFile(std::string("fail/") + GetParam().file));
  EXPECT_THAT(message, HasSubstr(GetParam().reason));
  EXPECT_THAT(message, HasSubstr(GetParam().file));
}

// The last argument makes the test name from the file name, because GoogleTest does not accept
// dots and dashes in names.
INSTANTIATE_TEST_SUITE_P(
    EveryFailureFixture, Failure,
    ::testing::Values(
        FailureCase{"empty.csv", "soubor je prázdný"},
        FailureCase{"only-a1.csv", "žádný blok buněk (vyplněná je jen buňka A1)"},
        FailureCase{"only-a1.ods", "žádný blok buněk (vyplněná je jen buňka A1)"},
        FailureCase{"empty.ods", "žádný blok buněk (nic v něm není vyplněno)"},
        FailureCase{"formatting-only.xlsx", "žádný blok buněk (vyplněná je jen buňka A1)"},
        FailureCase{"too-large.ods", "přesahuje 10 milionů buněk"},
        FailureCase{"zip-bomb.xlsx", "zip bomba"},
        FailureCase{"doctype.xlsx", "deklaruje typ dokumentu (DOCTYPE)"},
        FailureCase{"bad-xml.xlsx",
                    "je poškozené XML (koncová značka neodpovídá počáteční na řádku 2)"},
        FailureCase{"bad-shared-index.xlsx", "chybí tabulka sdílených řetězců: buňka A1"},
        FailureCase{"missing-sheet.xlsx", "chybí jeho první list 'xl/worksheets/nowhere.xml'"},
        FailureCase{"only-chartsheet.xlsx", "nemá žádný pracovní list"},
        FailureCase{"truncated.xlsx", "poškozený nebo neúplný zip"},
        FailureCase{"zip-not-workbook.zip", "není to sešit .xlsx ani .ods"},
        FailureCase{"encrypted.xls", "zašifrovaný (chráněný heslem)"},
        FailureCase{"encrypted-ooxml.xlsx", "zašifrovaný (chráněný heslem)"},
        FailureCase{"biff4.xls", "Excelu 2 až 4"},
        FailureCase{"no-workbook-stream.xls", "neobsahuje sešit Excelu"},
        FailureCase{"truncated.xls", "poškozený nebo neúplný sešit .xls"},
        FailureCase{"fat-cycle.xls", "poškozený (přerušený řetězec sektorů)"},
        FailureCase{"truncated-record.xls", "končí před svými daty"},
        FailureCase{"not-a-workbook.png", "není sešit"},
        FailureCase{"bad-encoding.csv", "nemá kódování UTF-8 ani Windows-1250"}),
    [](const auto& info) { return test::TestNameOf(info.param.file); });

// Guards against a fixture that lies in the folder but is never tested. A new one needs both an
// entry in the list above and a higher count here.
TEST(Failure, EveryFailureFixtureIsListed) {
  EXPECT_EQ(test::FilesBelow(test::WorkbookData() / "fail").size(), 23u);
}

TEST(Failure, MissingFileAndFolder) {
  EXPECT_THAT(ErrorOf("/nonexistent/DataDoTrasor.xls"),
              HasSubstr("Sešit „/nonexistent/DataDoTrasor.xls“ nelze přečíst: soubor neexistuje"));
  EXPECT_THAT(ErrorOf(test::WorkbookData().string()), HasSubstr("je to složka, není soubor"));
}

// Three limits are tried one by one: the number of cells, of columns and of rows. In the first
// input neither the 702 rows nor the 16001 columns are too many by themselves, only their product
// is.
TEST(Failure, BlocksBeyondTheLimitsAreTooLarge) {
  // 700 rows and a row that reaches column 16001: 11.2 million cells.
  std::string wide = std::string(700, '\n') + std::string(16000, ';') + "x\n";
  // The inner catch looks at the text and then throws again, since EXPECT_THROW has to see the
  // exception itself to check its type.
  EXPECT_THROW(
      {
        try {
          ReadWorkbookBytes("a;b\n" + wide);
        } catch (const WorkbookError& error) {
          EXPECT_THAT(error.what(), HasSubstr("přesahuje 10 milionů buněk"));
          throw;
        }
      },
      WorkbookError);
  // Here x stands in column 16401, past the last column 16384, while two rows of that width are
  // only about 33 thousand cells.
  EXPECT_THROW(ReadWorkbookBytes("a;b\n" + std::string(16400, ';') + "x\n"), WorkbookError);
  // The line feeds push x into row 1048577, one past the last row of a sheet. With two columns
  // that is about 2.1 million cells, so the cell limit cannot be what stops it.
  EXPECT_THROW(ReadWorkbookBytes("a;b" + std::string(1048576, '\n') + "x\n"), WorkbookError);
}

// The format has to be recognised from the bytes: each copy carries the extension of another
// format and must still give the same table.
TEST(FormatByContent, AWrongExtensionStillReads) {
  const auto folder = std::filesystem::temp_directory_path() / "trasor-workbook-ext";
  std::filesystem::create_directories(folder);
  const std::pair<const char*, const char*> renames[] = {
      {"same/batch-libreoffice.xlsx", "batch.xls"},
      {"same/batch-libreoffice.xls", "batch.csv"},
      {"same/batch-libreoffice.ods", "batch.xlsx"},
      {"same/batch.csv", "batch.ods"},
  };
  // The CSV under its right name sets the expected table, so this also needs the four source files
  // to hold the same cells.
  const CellTable expected = ReadWorkbook(test::DataFile("same/batch.csv"));
  // The folder has a fixed name, so copies left by an interrupted run may still be there;
  // overwrite_existing replaces them instead of failing.
  for (const auto& [source, target] : renames) {
    const auto copy = folder / target;
    std::filesystem::copy_file(test::DataFile(source), copy,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ReadWorkbook(copy.string()), expected) << source << " as " << target;
  }
  std::filesystem::remove_all(folder);
}

// What counts is that every line splits into the same number of fields, not how many fields there
// are. In the Czech decimals a comma would give three fields per line and the semicolon two, yet
// the semicolon wins. In the English case the semicolon gives 1, 2 and 1 fields, so the comma is
// chosen.
TEST(CsvSeparator, ChosenByConsistentFieldCounts) {
  EXPECT_EQ(DetectCsvSeparator("a;b;c\n1;2;3\n"), ';');
  EXPECT_EQ(DetectCsvSeparator("a,b,c\n1,2,3\n"), ',');
  EXPECT_EQ(DetectCsvSeparator("a\tb\n1\t2\n"), '\t');
  // Czech decimals: both split every line evenly; ';' wins the tie.
  EXPECT_EQ(DetectCsvSeparator("1,5;2,5\n3,5;4,5\n"), ';');
  // A comma inside a quoted field does not count.
  EXPECT_EQ(DetectCsvSeparator("\"a,b\";c\n\"d,e\";f\n"), ';');
  // English CSV with one semicolon in a text.
  EXPECT_EQ(DetectCsvSeparator("a,b,c\n1,x;y,3\n4,5,6\n"), ',');
  // A single column.
  EXPECT_EQ(ReadCsvBytes("jedna\ndva\n").size(), 2u);
}

}  // namespace
}  // namespace trasor
