#pragma once

#include <string>

#include "data/CellTable.h"

namespace trasor {

// The grid as spreadsheets paste it: the cells of a row joined by a tab, the rows joined by a
// carriage return alone; nothing follows the last cell.
std::string ClipboardText(const CellTable& table);

}  // namespace trasor
