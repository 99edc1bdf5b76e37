// Feeds arbitrary bytes as the workbook stream of an .xls, past the compound file, straight to
// the BIFF record reader: it must return a table or throw WorkbookError.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "workbook/WorkbookError.h"
#include "workbook/XlsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> stream(data, data + size);
  try {
    (void)trasor::ReadXlsWorkbookRecords(stream);
  } catch (const trasor::WorkbookError&) {
  }
  return 0;
}
