#pragma once

#include <cstdint>
#include <vector>

#include "data/WorkbookFacts.h"

namespace trasor {

// Collects what a reader learns of the worksheet it reads besides its cells (merged ranges,
// hidden rows, formulas without a stored value), in any order and as compact repeats, so that the
// million repeated rows of an .ods cost nothing. Only the facts about the block the table holds
// are handed on: what lies outside it holds no value the dispatcher could miss. Each list keeps
// at most workbook_limits::kMaxFactEntries entries; a file cannot make it grow beyond.
class SheetFacts {
 public:
  // All rows and columns from 0, as the cell table numbers them.
  // A merge of rowSpan x columnSpan cells from (row, column), and the same merge in each of the
  // `repeatRows` - 1 rows below (a repeated row of an .ods).
  void AddMergedRange(std::uint64_t row, std::uint64_t column, std::uint64_t rowSpan,
                      std::uint64_t columnSpan, std::uint64_t repeatRows = 1);
  void AddHiddenRows(std::uint64_t firstRow, std::uint64_t count);
  void AddFormulasWithoutValue(std::uint64_t row, std::uint64_t rowCount, std::uint64_t column,
                               std::uint64_t columnCount);

  // Fills the merged ranges whose first cell (the one that holds the value) lies in the block of
  // `rows` x `columns` cells, and the hidden rows and formula cells inside it, each list
  // ascending and without repeats.
  void MoveInto(WorkbookFacts& facts, std::size_t rows, std::size_t columns);

 private:
  struct Block {
    std::uint64_t row;
    std::uint64_t rowCount;
    std::uint64_t column;
    std::uint64_t columnCount;
  };

  struct Merge {
    Block origin;  // rowCount: the repeats; columnCount unused
    std::uint64_t rowSpan;
    std::uint64_t columnSpan;
  };

  std::vector<Merge> merges_;
  std::vector<Block> hiddenRows_;
  std::vector<Block> formulas_;
};

}  // namespace trasor
