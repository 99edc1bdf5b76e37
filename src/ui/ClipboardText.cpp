/*
 * Writes each separator ahead of its cell or row, so none trails and an empty row still counts.
 */
#include "ui/ClipboardText.h"

namespace trasor {

std::string ClipboardText(const CellTable& table) {
  std::string text;
  for (std::size_t r = 0; r < table.size(); ++r) {
    if (r > 0)
      text += '\r';
    for (std::size_t c = 0; c < table[r].size(); ++c) {
      if (c > 0)
        text += '\t';
      text += table[r][c];
    }
  }
  return text;
}

}  // namespace trasor
