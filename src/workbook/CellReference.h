#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace trasor {

// A cell reference in A1 style ("AB12"), as 0-based row and column.
struct CellReference {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
};

// nullopt unless the text is letters followed by a row number within the largest worksheet.
std::optional<CellReference> ParseCellReference(std::string_view text);

// A range "A1:C3", or a single cell "B2" as a range of one cell: its first and last cell.
std::optional<std::pair<CellReference, CellReference>> ParseCellRange(std::string_view text);

// The A1-style reference of a 0-based cell place: (1, 2) -> "C2".
std::string FormatCellReference(std::uint32_t row, std::uint32_t column);

// A 1-based row number within the largest worksheet, as 0-based row; nullopt otherwise.
std::optional<std::uint32_t> ParseRowNumber(std::string_view text);

}  // namespace trasor
