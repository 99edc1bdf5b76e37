// Feeds arbitrary bytes to the csv reader: it must return a table or throw WorkbookError. The
// first byte chooses the encoding the user would have chosen, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "workbook/CsvReader.h"
#include "workbook/WorkbookError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  constexpr trasor::CsvEncoding kEncodings[] = {
      trasor::CsvEncoding::kAuto, trasor::CsvEncoding::kCp1250, trasor::CsvEncoding::kIso88592,
      trasor::CsvEncoding::kUtf8};
  const trasor::CsvEncoding encoding = kEncodings[data[0] % 4];
  try {
    (void)trasor::ReadCsvBytes(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1),
                               encoding);
  } catch (const trasor::WorkbookError&) {
  }
  return 0;
}
