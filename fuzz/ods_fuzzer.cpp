// Feeds arbitrary bytes to the ods reader: it must return a table or throw WorkbookError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "workbook/OdsReader.h"
#include "workbook/WorkbookError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)trasor::ReadOdsBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const trasor::WorkbookError&) {
  }
  return 0;
}
