#pragma once

#include <string>
#include <vector>

namespace trasor {

// A table of text cells, row 0 first. Rows may differ in length; a cell that a row does not
// have reads as the empty text (see CellAt).
using CellRow = std::vector<std::string>;
using CellTable = std::vector<CellRow>;

inline const std::string& CellAt(const CellTable& table, std::size_t row, std::size_t column) {
  static const std::string empty;
  if (row >= table.size() || column >= table[row].size())
    return empty;
  return table[row][column];
}

}  // namespace trasor
