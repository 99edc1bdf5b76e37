/*
 * Collects cell texts row by row as a reader reports them, in any order, and squares them into one
 * block at the end. Non-empty texts pass through Reserve, which checks the limits against the
 * extent and text total they would give, and only then grows the rows and counters. TakeBlock
 * measures the extent afresh, cuts and pads the rows to it and leaves the collector empty.
 */
#include "workbook/SheetCells.h"

#include <algorithm>

#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"

namespace trasor {

void SheetCells::CheckLimits(std::uint64_t rows, std::uint64_t columns, std::uint64_t textBytes) {
  if (rows > workbook_limits::kMaxRows)
    throw WorkbookError("list je příliš velký: buňka leží za řádkem 1048576");
  if (columns > workbook_limits::kMaxColumns)
    throw WorkbookError("list je příliš velký: buňka leží za sloupcem 16384");
  // The checks above hold the product to 1048576 x 16384 at most, so it cannot overflow 64 bits.
  // 10,000 rows of 1,000 columns just pass; one row more is refused.
  if (rows * columns > workbook_limits::kMaxBlockCells) {
    throw WorkbookError("list je příliš velký: jeho blok buněk přesahuje 10 milionů buněk");
  }
  if (textBytes > workbook_limits::kMaxTextBytes)
    throw WorkbookError("list je příliš velký: texty jeho buněk přesahují 256 MiB");
}

void SheetCells::Reserve(std::uint32_t row, std::uint32_t lastColumnNeeded,
                         std::uint64_t textBytes) {
  // The sum is made in 64 bits: row 4294967295 gives 4294967296 and is refused instead of wrapping
  // to 0.
  const std::uint64_t rows = std::max<std::uint64_t>(lastRow_, row + 1ull);
  const std::uint64_t columns = std::max<std::uint64_t>(lastColumn_, lastColumnNeeded);
  // Must come before any member changes, so that a refused cell leaves rows and counters as they
  // were.
  CheckLimits(rows, columns, textBytes_ + textBytes);
  textBytes_ += textBytes;
  lastRow_ = static_cast<std::uint32_t>(rows);
  lastColumn_ = static_cast<std::uint32_t>(columns);
  if (rows_.size() <= row)
    rows_.resize(row + 1ull);
  CellRow& cells = rows_[row];
  if (cells.size() < lastColumnNeeded) {
    // Rows are mostly as wide as the block so far: grow once, not cell by cell.
    if (cells.capacity() < lastColumnNeeded)
      cells.reserve(std::max(lastColumnNeeded, lastColumn_));
    cells.resize(lastColumnNeeded);
  }
}

void SheetCells::Set(std::uint32_t row, std::uint32_t column, std::string text) {
  if (text.empty()) {
    // A later empty value replaces an earlier one of the same cell.
    if (row < rows_.size() && column < rows_[row].size())
      rows_[row][column].clear();
    return;
  }
  // Reserve throws for this width, so column + 1 below is never reached with a value that could
  // wrap.
  if (column >= workbook_limits::kMaxColumns)
    Reserve(row, workbook_limits::kMaxColumns + 1, 0);
  Reserve(row, column + 1, text.size());
  rows_[row][column] = std::move(text);
}

void SheetCells::SetRepeated(std::uint32_t row, std::uint32_t column, std::uint32_t count,
                             const std::string& text) {
  if (count == 0)
    return;
  if (text.empty()) {
    // Stops at the end of the row as stored: cells beyond it do not exist and already count as
    // empty.
    for (std::uint64_t c = column;
         c < std::uint64_t{column} + count && row < rows_.size() && c < rows_[row].size(); ++c) {
      rows_[row][c].clear();
    }
    return;
  }
  const std::uint64_t end = std::uint64_t{column} + count;
  if (end > workbook_limits::kMaxColumns)
    Reserve(row, workbook_limits::kMaxColumns + 1, 0);
  Reserve(row, static_cast<std::uint32_t>(end), std::uint64_t{count} * text.size());
  std::fill(rows_[row].begin() + column, rows_[row].begin() + static_cast<std::ptrdiff_t>(end),
            text);
}

void SheetCells::ReserveRows(std::uint64_t rows) {
  constexpr std::uint64_t kGridRowsAfterBlock = 2;
  rows_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(rows, workbook_limits::kMaxRows) +
                                         kGridRowsAfterBlock));
}

void SheetCells::CheckBlockExtent(std::uint32_t lastRow, std::uint32_t lastColumn) {
  if (lastRow == 0) {
    throw WorkbookError("první list neobsahuje žádný blok buněk (nic v něm není vyplněno)");
  }
  if (lastRow == 1 && lastColumn == 1) {
    throw WorkbookError("první list neobsahuje žádný blok buněk (vyplněná je jen buňka A1)");
  }
}

CellTable SheetCells::TakeBlock() {
  // An emptied cell may have been the last used one: find the extent from what is left.
  std::uint32_t lastRow = 0;
  std::uint32_t lastColumn = 0;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const CellRow& row = rows_[r];
    for (std::size_t c = row.size(); c > 0; --c) {
      if (!row[c - 1].empty()) {
        lastRow = static_cast<std::uint32_t>(r + 1);
        lastColumn = std::max(lastColumn, static_cast<std::uint32_t>(c));
        break;
      }
    }
  }
  // Checked while rows_ is still whole, because the next line moves it away.
  CheckBlockExtent(lastRow, lastColumn);
  std::vector<CellRow> block = std::move(rows_);
  // Both resizes cut as well as pad: with texts only in D1 and B3 the block becomes 3 rows of 4
  // cells.
  block.resize(lastRow);
  for (CellRow& row : block)
    row.resize(lastColumn);
  rows_.clear();
  lastRow_ = 0;
  lastColumn_ = 0;
  textBytes_ = 0;
  return CellTable(std::move(block));
}

}  // namespace trasor
