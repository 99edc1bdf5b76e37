#pragma once

#include <string_view>

#include "data/CellTable.h"

namespace trasor {

class ZipArchive;

// The block of the first worksheet of an .xlsx/.xlsm package. Throws WorkbookError.
CellTable ReadXlsx(ZipArchive& archive);
CellTable ReadXlsxBytes(std::string_view bytes);

}  // namespace trasor
