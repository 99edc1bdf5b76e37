#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trasor::cli {

// Columns that a terminal gives the text: combining marks take none, East Asian wide and
// fullwidth characters two, everything else one. A byte that is no valid UTF-8 counts as one
// column (it is shown as U+FFFD).
std::size_t DisplayWidth(std::string_view text);

// The text with every invalid UTF-8 sequence replaced by U+FFFD, so that a JSON reader always gets
// well-formed UTF-8 even from a workbook cell in a legacy code page.
std::string ValidUtf8(std::string_view text);

}  // namespace trasor::cli
