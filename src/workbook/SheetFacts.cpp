/*
 * Keeps facts about a sheet as compact rectangles and expands them once the size of the table is
 * known. The Add methods drop entries that cover nothing and store the rest unexpanded. MoveInto
 * then clips them to the table, writes them out row by row, sorts out repeats and empties the
 * collector, so it belongs after the last Add.
 */
#include "workbook/SheetFacts.h"

#include <algorithm>
#include <tuple>

#include "workbook/WorkbookLimits.h"

namespace trasor {

namespace {

// Entries past the limit are dropped without an error, so a sheet with too many facts still reads,
// with an incomplete list.
template <typename T>
void Keep(std::vector<T>& list, T entry) {
  if (list.size() < workbook_limits::kMaxFactEntries)
    list.push_back(entry);
}

// std::unique removes only neighbouring equals, so the list has to be sorted by the same key
// first.
template <typename T, typename Key>
void SortUnique(std::vector<T>& list, Key key) {
  std::sort(list.begin(), list.end(), [&key](const T& a, const T& b) { return key(a) < key(b); });
  list.erase(std::unique(list.begin(), list.end(),
                         [&key](const T& a, const T& b) { return key(a) == key(b); }),
             list.end());
}

}  // namespace

void SheetFacts::AddMergedRange(std::uint64_t row, std::uint64_t column, std::uint64_t rowSpan,
                                std::uint64_t columnSpan, std::uint64_t repeatRows) {
  // A 1 x 1 span joins nothing and is left out; 1 x 3 is kept. The repeats go into rowCount.
  if (rowSpan > 0 && columnSpan > 0 && (rowSpan > 1 || columnSpan > 1) && repeatRows > 0)
    Keep(merges_, Merge{Block{row, repeatRows, column, 1}, rowSpan, columnSpan});
}

void SheetFacts::AddHiddenRows(std::uint64_t firstRow, std::uint64_t count) {
  if (count > 0)
    Keep(hiddenRows_, Block{firstRow, count, 0, 1});
}

void SheetFacts::AddFormulasWithoutValue(std::uint64_t row, std::uint64_t rowCount,
                                         std::uint64_t column, std::uint64_t columnCount) {
  if (rowCount > 0 && columnCount > 0)
    Keep(formulas_, Block{row, rowCount, column, columnCount});
}

void SheetFacts::MoveInto(WorkbookFacts& facts, std::size_t rows, std::size_t columns) {
  const std::size_t cap = workbook_limits::kMaxFactEntries;
  for (const Merge& merge : merges_) {
    const Block& origin = merge.origin;
    // A merge counts by its first cell: one that starts right of the table is skipped even if its
    // rows are inside.
    if (origin.column >= columns)
      continue;
    // Clipping before the loop keeps huge repeats cheap: from row 10 with 1000000 repeats and a
    // table of 12 rows, just rows 10 and 11 are visited.
    const std::uint64_t rowEnd = std::min<std::uint64_t>(origin.row + origin.rowCount, rows);
    for (std::uint64_t row = origin.row; row < rowEnd && facts.mergedRanges.size() < cap; ++row) {
      // The last row is inclusive: row 2 with a span of 3 ends at 2 + 3 - 1 = 4. It is clamped to
      // the sheet's limit, not to the table, so a range may reach beyond the block.
      const auto lastRow =
          std::min<std::uint64_t>(row + merge.rowSpan - 1, workbook_limits::kMaxRows - 1);
      const auto lastColumn = std::min<std::uint64_t>(origin.column + merge.columnSpan - 1,
                                                      workbook_limits::kMaxColumns - 1);
      facts.mergedRanges.push_back({static_cast<int>(row), static_cast<int>(origin.column),
                                    static_cast<int>(lastRow), static_cast<int>(lastColumn)});
    }
  }
  for (const Block& hidden : hiddenRows_) {
    const std::uint64_t end = std::min<std::uint64_t>(hidden.row + hidden.rowCount, rows);
    for (std::uint64_t row = hidden.row; row < end && facts.hiddenRows.size() < cap; ++row)
      facts.hiddenRows.push_back(static_cast<int>(row));
  }
  for (const Block& formula : formulas_) {
    const std::uint64_t rowEnd = std::min<std::uint64_t>(formula.row + formula.rowCount, rows);
    const std::uint64_t columnEnd =
        std::min<std::uint64_t>(formula.column + formula.columnCount, columns);
    // Both loops test the cap, since either one alone could run on after the list is full. Repeats
    // count towards it, because they are removed later.
    for (std::uint64_t row = formula.row; row < rowEnd && facts.formulasWithoutValue.size() < cap;
         ++row) {
      for (std::uint64_t column = formula.column;
           column < columnEnd && facts.formulasWithoutValue.size() < cap; ++column) {
        facts.formulasWithoutValue.push_back({static_cast<int>(row), static_cast<int>(column)});
      }
    }
  }
  // Orders by first row, then first column; the last row and column keep different ranges with the
  // same start apart.
  SortUnique(facts.mergedRanges, [](const CellRange& range) {
    return std::tie(range.firstRow, range.firstColumn, range.lastRow, range.lastColumn);
  });
  SortUnique(facts.hiddenRows, [](int row) { return row; });
  SortUnique(facts.formulasWithoutValue,
             [](const CellPlace& place) { return std::tie(place.row, place.column); });
  merges_.clear();
  hiddenRows_.clear();
  formulas_.clear();
}

}  // namespace trasor
