/*
 * Turns 0-based row and column numbers into spreadsheet names, a range being two cell names joined
 * by a colon.
 */
#include "data/CellName.h"

#include <algorithm>

#include "data/NumberText.h"

namespace trasor {

namespace {

std::string CellName(int row, int column) {
  return ColumnName(static_cast<std::size_t>(column)) + FormatInt(static_cast<long long>(row) + 1);
}

}  // namespace

// Bijective base 26: A..Z, then AA..ZZ, AAA...
std::string ColumnName(std::size_t column) {
  std::string name;
  std::size_t rest = column + 1;
  while (rest > 0) {
    // No digit stands for zero, hence the 1 taken off before dividing: column 27 gives rest 28,
    // digit 1 "B", then rest 1, digit 0 "A", reversed to "AB".
    const std::size_t digit = (rest - 1) % 26;
    name.push_back(static_cast<char>('A' + digit));
    rest = (rest - 1) / 26;
  }
  std::reverse(name.begin(), name.end());
  return name;
}

std::string RangeName(const CellRange& range) {
  const std::string first = CellName(range.firstRow, range.firstColumn);
  if (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn)
    return first;
  return first + ":" + CellName(range.lastRow, range.lastColumn);
}

}  // namespace trasor
