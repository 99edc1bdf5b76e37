#pragma once

#include <string_view>

#include "workbook/ReadResult.h"

namespace trasor {

class ZipArchive;

// The block of the first worksheet of an .xlsx/.xlsm package and the facts of the workbook.
// Throws WorkbookError.
ReadResult ReadXlsx(ZipArchive& archive);
ReadResult ReadXlsxBytes(std::string_view bytes);

}  // namespace trasor
