#pragma once

#include <string>
#include <string_view>

namespace trasor {

// A cell's text as a note quotes it: in Czech quotation marks („…“), repaired to valid UTF-8, and
// cut after about 40 bytes with "…", so that a note stays one readable line whatever the cell
// holds.
std::string QuotedCell(std::string_view text);

}  // namespace trasor
