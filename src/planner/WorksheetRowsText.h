#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace trasor {

// Worksheet rows as a Czech phrase: "na řádku 4", "na řádcích 4 a 9", "na řádcích 4, 9 a 12";
// beyond eight rows the first eight and "a dalších N". Empty for no row.
std::string OnWorksheetRows(const std::vector<int>& rows);

// How many rows the phrase names before "a dalších N".
inline constexpr std::size_t kRowsNamedInText = 8;

// The same for `total` rows of which only the first ones are given (at least kRowsNamedInText of
// them, or all): a caller with a long list need not copy it.
std::string OnWorksheetRows(const std::vector<int>& first, std::size_t total);

}  // namespace trasor
