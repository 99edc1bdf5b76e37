// Feeds arbitrary XML parts to the .xlsx reader inside a well-formed package: the input is the
// worksheet, then (after NUL bytes) the shared strings, the styles and the workbook part.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzPackages.h"
#include "workbook/WorkbookError.h"
#include "workbook/XlsxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string package =
      trasor::fuzz::XlsxPackageOfParts(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    (void)trasor::ReadXlsxBytes(package);
  } catch (const trasor::WorkbookError&) {
  }
  return 0;
}
