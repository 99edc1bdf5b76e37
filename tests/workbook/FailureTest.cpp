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

TEST_P(Failure, EndsWithItsReason) {
  const std::string message = ErrorOf(test::DataFile(std::string("fail/") + GetParam().file));
  EXPECT_THAT(message, HasSubstr(GetParam().reason));
  EXPECT_THAT(message, HasSubstr(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    EveryFailureFixture, Failure,
    ::testing::Values(FailureCase{"empty.csv", "no block of cells (nothing used)"},
                      FailureCase{"only-a1.csv", "no block of cells (only A1 used)"},
                      FailureCase{"only-a1.ods", "no block of cells (only A1 used)"},
                      FailureCase{"empty.ods", "no block of cells (nothing used)"},
                      FailureCase{"formatting-only.xlsx", "no block of cells (only A1 used)"},
                      FailureCase{"too-large.ods", "too large"},
                      FailureCase{"zip-bomb.xlsx", "too large"},
                      FailureCase{"doctype.xlsx", "declares a document type"},
                      FailureCase{"bad-xml.xlsx", "damaged XML"},
                      FailureCase{"bad-shared-index.xlsx", "shared string index out of range"},
                      FailureCase{"missing-sheet.xlsx", "lacks its first worksheet"},
                      FailureCase{"only-chartsheet.xlsx", "has no worksheet"},
                      FailureCase{"truncated.xlsx", "damaged zip archive"},
                      FailureCase{"zip-not-workbook.zip", "neither an .xlsx nor an .ods"},
                      FailureCase{"encrypted.xls", "encrypted"},
                      FailureCase{"encrypted-ooxml.xlsx", "encrypted"},
                      FailureCase{"biff4.xls", "Excel 2 to 4"},
                      FailureCase{"no-workbook-stream.xls", "no Excel workbook"},
                      FailureCase{"truncated.xls", "damaged compound file"},
                      FailureCase{"fat-cycle.xls", "damaged (a broken sector chain)"},
                      FailureCase{"truncated-record.xls", "a record ends before its data"},
                      FailureCase{"not-a-workbook.png", "no workbook"},
                      FailureCase{"bad-encoding.csv", "neither UTF-8 nor Windows-1250"}),
    [](const auto& info) {
      std::string name = info.param.file;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
          c = '_';
      }
      return name;
    });

TEST(Failure, EveryFailureFixtureIsListed) {
  EXPECT_EQ(test::FilesBelow(test::WorkbookData() / "fail").size(), 23u);
}

TEST(Failure, MissingFileAndFolder) {
  EXPECT_THAT(ErrorOf("/nonexistent/DataDoTrasor.xls"), HasSubstr("cannot be opened"));
  EXPECT_THAT(ErrorOf("/nonexistent/DataDoTrasor.xls"), HasSubstr("No such file"));
  EXPECT_THAT(ErrorOf(test::WorkbookData().string()), HasSubstr("cannot be"));
}

TEST(Failure, BlocksBeyondTheLimitsAreTooLarge) {
  // 700 rows and a row that reaches column 16001: 11.2 million cells.
  std::string wide = std::string(700, '\n') + std::string(16000, ';') + "x\n";
  EXPECT_THROW(
      {
        try {
          ReadWorkbookBytes("a;b\n" + wide);
        } catch (const WorkbookError& error) {
          EXPECT_THAT(error.what(), HasSubstr("exceeds 10 million cells"));
          throw;
        }
      },
      WorkbookError);
  EXPECT_THROW(ReadWorkbookBytes("a;b\n" + std::string(16400, ';') + "x\n"), WorkbookError);
  EXPECT_THROW(ReadWorkbookBytes("a;b" + std::string(1048576, '\n') + "x\n"), WorkbookError);
}

TEST(FormatByContent, AWrongExtensionStillReads) {
  const auto folder = std::filesystem::temp_directory_path() / "trasor-workbook-ext";
  std::filesystem::create_directories(folder);
  const std::pair<const char*, const char*> renames[] = {
      {"same/batch-libreoffice.xlsx", "batch.xls"},
      {"same/batch-libreoffice.xls", "batch.csv"},
      {"same/batch-libreoffice.ods", "batch.xlsx"},
      {"same/batch.csv", "batch.ods"},
  };
  const CellTable expected = ReadWorkbook(test::DataFile("same/batch.csv"));
  for (const auto& [source, target] : renames) {
    const auto copy = folder / target;
    std::filesystem::copy_file(test::DataFile(source), copy,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ReadWorkbook(copy.string()), expected) << source << " as " << target;
  }
  std::filesystem::remove_all(folder);
}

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
