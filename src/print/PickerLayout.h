#pragma once

#include <cstddef>
#include <vector>

namespace trasor {

// How the rows of the printed picker list fall onto pages, worked out from heights alone, so it
// is the same for a PDF, a printer and a test.
//
// Rules: the rows of one position (a group: consecutive rows with the same group number) stay on
// one page; a group that does not fit in what is left of a page starts the next one. A group
// taller than a whole page is the one exception: it starts on a fresh page and runs on over as
// many pages as it needs, breaking between its rows, and a single row taller than a page breaks
// between its text lines. Every page repeats the header row of the table (its height is not part
// of the heights below).

// One table row: the text lines of its tallest cell, and its position group.
struct RowShape {
  int lines = 1;
  std::size_t group = 0;
};

// Heights in any one unit (the painter uses device pixels).
struct PageGeometry {
  double firstPageBody = 0;  // room for table rows on page 1, below its header block
  double pageBody = 0;       // room for table rows on every later page
  double lineHeight = 0;     // one text line
  double rowPadding = 0;     // above and below the lines of a row, both together
  double minRowHeight = 0;   // a row is never lower (its tick box needs the room)

  double RowHeight(int lines) const {
    const double height = rowPadding + lines * lineHeight;
    return height < minRowHeight ? minRowHeight : height;
  }
};

// The lines [firstLine, firstLine + lineCount) of one row; a whole row unless it is taller than
// a page.
struct RowPiece {
  std::size_t row = 0;
  int firstLine = 0;
  int lineCount = 0;

  friend bool operator==(const RowPiece&, const RowPiece&) = default;
};

struct LaidOutPage {
  std::vector<RowPiece> pieces;
};

// At least one page (an empty list has its header and no rows).
std::vector<LaidOutPage> LayOutPickerList(const std::vector<RowShape>& rows,
                                          const PageGeometry& geometry);

}  // namespace trasor
