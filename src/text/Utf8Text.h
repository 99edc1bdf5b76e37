#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trasor {

// The one place that knows UTF-8: validation and repair, characters, and the columns a terminal
// gives a text. Built on utf8proc (Unicode's own width and category tables), so no table is kept
// by hand here.

bool IsValidUtf8(std::string_view text);

// The text with every byte that starts no valid UTF-8 sequence (invalid, overlong, surrogate,
// truncated) replaced by U+FFFD, so that a JSON reader or a terminal always gets well-formed
// UTF-8, also from a workbook cell in a legacy code page.
std::string ValidUtf8(std::string_view text);

// Characters (code points) of the text; a byte that is no valid UTF-8 counts as one.
std::size_t CodePointCount(std::string_view text);

// Columns that a terminal gives the text: combining marks and other zero-width characters none,
// East Asian wide and fullwidth characters and emoji two, everything else one. A byte that is no
// valid UTF-8 counts as one column (it is shown as U+FFFD); a control character as none.
std::size_t DisplayWidth(std::string_view text);

// The text made safe to print on a terminal: invalid bytes and every C0 or C1 control character
// (also DEL and ESC, which start terminal escape sequences) become U+FFFD. Tab survives when
// `keepTab` is set; line breaks never do, so one cell stays one line.
std::string TerminalSafe(std::string_view text, bool keepTab = false);

}  // namespace trasor
