#include "export/OneLine.h"

#include "text/Utf8Text.h"

namespace trasor {

std::string OneLine(std::string_view cell) {
  std::string flat;
  flat.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n')
      continue;  // the LF that follows stands for the pair
    flat += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
  }
  return TerminalSafe(flat);
}

}  // namespace trasor
