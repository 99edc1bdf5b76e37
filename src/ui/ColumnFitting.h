#pragma once

#include <vector>

namespace trasor {

class StringGrid;

// A fitted column is never wider than this (pixels): one long description must not push the
// other columns out of the grid. Double-clicking a header border still fits that column alone,
// to the end of its longest text (Qt's own behaviour).
inline constexpr int kMaxFittedColumnWidth = 400;

// Grows each column of the grid to fit its header and its widest cell, as the view's own size
// hints measure them (so that nothing is elided), never below `floorWidths[c]` (the widths the
// grid starts with; columns beyond the list keep the header's default width as their floor) and
// never above `maximumWidth`. Every row counts, however many: the widest cell is found by its
// text's width, and only that cell is measured with the delegate. Rows that share one row's
// cells (a worksheet's repeated row) are measured once.
void FitColumnsToContents(StringGrid& grid, const std::vector<int>& floorWidths,
                          int maximumWidth = kMaxFittedColumnWidth);

}  // namespace trasor
