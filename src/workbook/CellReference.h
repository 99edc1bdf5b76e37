#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace trasor {

// A cell reference in A1 style ("AB12"), as 0-based row and column.
struct CellReference {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
};

// nullopt unless the text is letters followed by a row number within the largest worksheet.
std::optional<CellReference> ParseCellReference(std::string_view text);

// A 1-based row number within the largest worksheet, as 0-based row; nullopt otherwise.
std::optional<std::uint32_t> ParseRowNumber(std::string_view text);

}  // namespace trasor
