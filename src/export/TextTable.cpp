/*
 * Lays a grid view out as aligned text in two passes. The first flattens every cell and measures
 * it, the second pads and joins them, since a column's width is known only after its last row.
 */
#include "export/TextTable.h"

#include <algorithm>
#include <vector>

#include "export/OneLine.h"
#include "text/Utf8Text.h"

namespace trasor {
namespace {

constexpr std::size_t kColumnGap = 2;  // blanks

struct TextCell {
  std::string text;
  std::size_t width = 0;  // terminal columns
};

std::vector<TextCell> Line(const std::vector<std::string>& cells, std::size_t columns) {
  // Cells missing from a short row stay empty with width 0, and cells beyond the column count are
  // dropped.
  std::vector<TextCell> line(columns);
  for (std::size_t c = 0; c < columns && c < cells.size(); ++c) {
    line[c].text = OneLine(cells[c]);
    line[c].width = DisplayWidth(line[c].text);
  }
  return line;
}

}  // namespace

std::string TextTable(const GridView& view, TextHeader header) {
  const std::size_t columns = view.ColumnCount();
  std::vector<std::vector<TextCell>> lines;
  lines.reserve(view.RowCount());
  if (header == TextHeader::Shown)
    lines.push_back(Line(view.headers, columns));
  for (const auto& row : view.rows)
    lines.push_back(Line(row, columns));

  std::vector<std::size_t> widths(columns, 0);
  for (const auto& line : lines) {
    for (std::size_t c = 0; c < columns; ++c)
      widths[c] = std::max(widths[c], line[c].width);
  }
  std::string out;
  for (const auto& line : lines) {
    const std::size_t start = out.size();
    for (std::size_t c = 0; c < columns; ++c) {
      if (c > 0)
        out.append(kColumnGap, ' ');
      out += line[c].text;
      // Padding counts terminal columns, not bytes: in a column 5 wide, a cell of width 3 gets two
      // blanks before the gap. The subtraction cannot wrap, as widths holds the maximum.
      if (c + 1 < columns)
        out.append(widths[c] - line[c].width, ' ');
    }
    // The last column is not padded; blanks before it stay when it is empty, so trim them.
    const std::size_t end = out.find_last_not_of(' ');
    // The search runs over the whole text, so for a blank row it finds an earlier line's end or
    // nothing; start then keeps the erase within this row.
    out.erase(end == std::string::npos || end < start ? start : end + 1);
    out += '\n';
  }
  return out;
}

}  // namespace trasor
