#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/CellTable.h"

namespace trasor {

// Collects the cells of one worksheet as a reader finds them, in any order, and yields the block
// from A1 to the last used cell. Only cells that hold a text count as used: a cell whose text is
// empty (formatting only, an empty string) neither widens the block nor costs memory. The block
// is bounded (workbook_limits) so that a file cannot ask for more than a real batch ever needs.
class SheetCells {
 public:
  // row and column from 0.
  void Set(std::uint32_t row, std::uint32_t column, std::string text);
  // The same text in `count` consecutive columns of one row.
  void SetRepeated(std::uint32_t row, std::uint32_t column, std::uint32_t count,
                   const std::string& text);

  std::uint32_t LastRow() const { return lastRow_; }
  std::uint32_t LastColumn() const { return lastColumn_; }

  // Throws WorkbookError when no cell holds a value or A1 is the only one.
  CellTable TakeBlock();

  // Room for `rows` rows, and for the two empty rows that the import's grid adds below the block,
  // when the reader knows how many rows come: a block of a million rows is then never copied to
  // grow. More than a worksheet holds is not reserved (the cells would be refused anyway).
  void ReserveRows(std::uint64_t rows);

  // Throws the WorkbookError that Set would for a block of `rows` x `columns` cells (1-based
  // extent) whose texts take `textBytes`: for a reader that counts a block before it builds it.
  static void CheckLimits(std::uint64_t rows, std::uint64_t columns, std::uint64_t textBytes);
  // Throws the WorkbookError of TakeBlock for a sheet whose used cells end at (lastRow,
  // lastColumn), 1-based, 0 when no cell is used: for a reader that builds its block itself.
  static void CheckBlockExtent(std::uint32_t lastRow, std::uint32_t lastColumn);

 private:
  void Reserve(std::uint32_t row, std::uint32_t lastColumnNeeded, std::uint64_t textBytes);

  std::vector<CellRow> rows_;
  std::uint32_t lastRow_ = 0;     // 1-based; 0 while nothing is used
  std::uint32_t lastColumn_ = 0;  // 1-based
  std::uint64_t textBytes_ = 0;
};

}  // namespace trasor
