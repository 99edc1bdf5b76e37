#pragma once

#include <string>
#include <vector>

namespace trasor {

// Worksheet rows as a Czech phrase: "na řádku 4", "na řádcích 4 a 9", "na řádcích 4, 9 a 12";
// beyond eight rows the first eight and "a dalších N". Empty for no row.
std::string OnWorksheetRows(const std::vector<int>& rows);

}  // namespace trasor
