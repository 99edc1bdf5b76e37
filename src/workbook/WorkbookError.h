#pragma once

#include <string>
#include <string_view>

#include "data/Errors.h"

namespace trasor {

// A workbook that cannot be read into a table of cells: missing, unreadable, not a workbook,
// encrypted, damaged, truncated, too large, or without a two-dimensional block of cells. The
// message says in Czech what is wrong and where (the part, the record, the row).
class WorkbookError : public TrasorError {
 public:
  using TrasorError::TrasorError;
};

// A text from the file quoted in a message, cut after a few dozen bytes (at a character
// boundary) so that a hostile value cannot make the message huge: 'abc', 'abcdef…'.
inline std::string QuoteForMessage(std::string_view text) {
  constexpr std::size_t kMaxBytes = 40;
  std::size_t cut = text.size();
  if (cut > kMaxBytes) {
    cut = kMaxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
      --cut;
  }
  // Appended piece by piece: "'" + std::string(...) makes GCC 12 -O3 report a false -Wrestrict.
  std::string quoted(1, '\'');
  quoted.append(text.substr(0, cut));
  if (cut < text.size())
    quoted.append("…");
  quoted.push_back('\'');
  return quoted;
}

}  // namespace trasor
