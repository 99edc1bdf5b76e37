#pragma once

#include <string>

#include "app/GridView.h"

namespace trasor {

enum class TextHeader { Shown, Hidden };

// A view as a person reads it at a terminal or in a text file: the cells as the grid shows them,
// in columns aligned by the width a terminal gives them (emoji two columns, combining marks none),
// two blanks between columns, nothing after the last one, one line per row ending in LF. Cells
// go through OneLine, so no cell spans lines or sends a control character. The header row is
// the grid's own; a summary reads better without it (TextHeader::Hidden).
std::string TextTable(const GridView& view, TextHeader header = TextHeader::Shown);

}  // namespace trasor
