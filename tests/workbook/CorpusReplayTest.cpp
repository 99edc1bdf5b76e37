// Every fuzz corpus input, crash input and fixture goes through the reader: it gives a table or a
// WorkbookError, nothing else (no other exception, no crash, no hang).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FuzzPackages.h"
#include "WorkbookTestData.h"
#include "workbook/CsvReader.h"
#include "workbook/OdsReader.h"
#include "workbook/ReadWorkbook.h"
#include "workbook/WorkbookError.h"
#include "workbook/XlsReader.h"
#include "workbook/XlsxReader.h"

namespace trasor {
namespace {

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

constexpr CsvEncoding kEncodings[] = {CsvEncoding::kAuto, CsvEncoding::kCp1250,
                                      CsvEncoding::kIso88592, CsvEncoding::kUtf8};

template <typename Reader>
void ExpectTableOrWorkbookError(Reader reader, std::string_view bytes,
                                const std::filesystem::path& path) {
  try {
    (void)reader(bytes);
  } catch (const WorkbookError&) {
  } catch (const std::exception& error) {
    ADD_FAILURE() << path << " threw something else: " << error.what();
  }
}

TEST(CorpusReplay, EveryInputGivesATableOrAWorkbookError) {
  std::size_t replayed = 0;
  for (const auto& path : test::FilesBelow(test::WorkbookData())) {
    const std::string bytes = Bytes(path);
    ExpectTableOrWorkbookError([](std::string_view input) { return ReadWorkbookBytes(input); },
                               bytes, path);
    // A fuzzer's input again as that fuzzer passed it: to its reader directly, or inside the
    // package it built around the XML.
    const std::string folder = path.parent_path().filename().string();
    if (folder == "corpus-xls") {
      ExpectTableOrWorkbookError(ReadXlsBytes, bytes, path);
    } else if (folder == "corpus-biff") {
      const std::vector<unsigned char> stream(bytes.begin(), bytes.end());
      ExpectTableOrWorkbookError(
          [&stream](std::string_view) { return ReadXlsWorkbookRecords(stream); }, bytes, path);
    } else if (folder == "corpus-xlsx") {
      ExpectTableOrWorkbookError(ReadXlsxBytes, bytes, path);
    } else if (folder == "corpus-xlsx_xml") {
      ExpectTableOrWorkbookError(ReadXlsxBytes, fuzz::XlsxPackageOfParts(bytes), path);
    } else if (folder == "corpus-ods") {
      ExpectTableOrWorkbookError(ReadOdsBytes, bytes, path);
    } else if (folder == "corpus-ods_xml") {
      ExpectTableOrWorkbookError(ReadOdsBytes, fuzz::OdsPackageOfContent(bytes), path);
    } else if (folder == "corpus-csv") {
      // The first byte chooses the encoding, as csv_fuzzer takes it.
      ExpectTableOrWorkbookError(
          [](std::string_view input) {
            return input.empty()
                       ? CellTable()
                       : ReadCsvBytes(input.substr(1),
                                      kEncodings[static_cast<unsigned char>(input[0]) % 4]);
          },
          bytes, path);
    }
    ++replayed;
  }
  EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace trasor
