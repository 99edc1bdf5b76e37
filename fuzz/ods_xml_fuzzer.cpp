// Feeds arbitrary content.xml to the .ods reader inside a well-formed package.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzPackages.h"
#include "workbook/OdsReader.h"
#include "workbook/WorkbookError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string package = trasor::fuzz::OdsPackageOfContent(
      std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    (void)trasor::ReadOdsBytes(package);
  } catch (const trasor::WorkbookError&) {
  }
  return 0;
}
