#include "workbook/CellReference.h"

#include "workbook/WorkbookLimits.h"

namespace trasor {

std::optional<std::uint32_t> ParseRowNumber(std::string_view text) {
  if (text.empty() || text.size() > 8)
    return std::nullopt;
  std::uint32_t row = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    row = row * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (row == 0 || row > workbook_limits::kMaxRows)
    return std::nullopt;
  return row - 1;
}

std::optional<CellReference> ParseCellReference(std::string_view text) {
  std::size_t at = 0;
  std::uint32_t column = 0;
  while (at < text.size() && at < 4) {
    char c = text[at];
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z')
      break;
    column = column * 26 + static_cast<std::uint32_t>(c - 'A' + 1);
    ++at;
  }
  if (at == 0 || column > workbook_limits::kMaxColumns)
    return std::nullopt;
  const auto row = ParseRowNumber(text.substr(at));
  if (!row)
    return std::nullopt;
  return CellReference{*row, column - 1};
}

}  // namespace trasor
