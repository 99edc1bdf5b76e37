#pragma once

#include <string>
#include <string_view>

#include "data/CellTable.h"

namespace trasor {

// Cell table of the first worksheet from A1 to the last used cell (LastRow rows, LastCol columns,
// every row exactly LastCol long). Throws WorkbookError (src/workbook/WorkbookError.h) with a
// clear reason when the file cannot be read, and also when the block is no two-dimensional block
// (no value, or only A1 used).
CellTable ReadWorkbook(const std::string& path);

// The same for a workbook already in memory; the format is taken from the content alone.
CellTable ReadWorkbookBytes(std::string_view bytes);

}  // namespace trasor
