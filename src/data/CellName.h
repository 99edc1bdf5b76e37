#pragma once

#include <cstddef>
#include <string>

#include "data/WorkbookFacts.h"

namespace trasor {

// Names of cells as a spreadsheet shows them, from the cell table's 0-based numbers: column 0 is
// "A", 25 "Z", 26 "AA"; a range is "B3:B5" (a single cell is named alone).
std::string ColumnName(std::size_t column);
std::string RangeName(const CellRange& range);

}  // namespace trasor
