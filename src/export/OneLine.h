#pragma once

#include <string>
#include <string_view>

namespace trasor {

// A cell for formats without quoting (the text view, TSV): a tab or a line break inside it (a
// description typed with Alt+Enter) would break the columns or the rows, so each shows as one
// blank, a CR LF pair as one blank too. Every other control character, and any byte that is no
// UTF-8, then becomes U+FFFD, so a cell can never drive a terminal.
std::string OneLine(std::string_view cell);

}  // namespace trasor
