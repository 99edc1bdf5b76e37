/*
 * Converts between A1-style texts and 0-based row and column numbers. Column letters count as
 * digits 1 to 26 in base 26 with no zero, and malformed text or a place beyond the worksheet
 * limits gives an empty result instead of an exception.
 */
#include "workbook/CellReference.h"

#include <utility>

#include "workbook/WorkbookLimits.h"

namespace trasor {

std::optional<std::uint32_t> ParseRowNumber(std::string_view text) {
  // Eight digits reach at most 99,999,999, so the 32-bit sum cannot overflow.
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
  // Four letters at most keep the sum small: "AB" gives 1 * 26 + 2 = 28, so column 27. A fifth
  // letter is left to the row parser, which refuses it.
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

std::optional<std::pair<CellReference, CellReference>> ParseCellRange(std::string_view text) {
  const std::size_t colon = text.find(':');
  const auto first = ParseCellReference(text.substr(0, colon));
  if (!first)
    return std::nullopt;
  if (colon == std::string_view::npos)
    return std::pair(*first, *first);
  const auto last = ParseCellReference(text.substr(colon + 1));
  if (!last || last->row < first->row || last->column < first->column)
    return std::nullopt;
  return std::pair(*first, *last);
}

std::string FormatCellReference(std::uint32_t row, std::uint32_t column) {
  std::string letters;
  // Taking 1 off before dividing suits digits without a zero: column 27 gives n = 28, then 'B', n
  // = 1, 'A', so "AB".
  for (std::uint64_t n = std::uint64_t{column} + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters + std::to_string(std::uint64_t{row} + 1);
}

}  // namespace trasor
