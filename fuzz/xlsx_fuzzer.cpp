// Feeds arbitrary bytes to the xlsx reader: it must return a table or throw WorkbookError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "workbook/WorkbookError.h"
#include "workbook/XlsxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)trasor::ReadXlsxBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const trasor::WorkbookError&) {
  }
  return 0;
}
