#pragma once

#include <string>

#include "app/GridView.h"

namespace trasor {

// A view for scripts and for pasting into a spreadsheet: tab-separated, one row per line ending in
// LF, the header row always, with the unit of a number column in its header ("ÚSEK V M [m]").
// Numbers are written with a decimal point and without their unit ("0.25"); texts go through
// OneLine, so a tab or a line break inside a cell shows as a blank and rows stay rows.
std::string TsvTable(const GridView& view);

}  // namespace trasor
