#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/GridView.h"

namespace trasor {

// A number cell as files store it. The grid shows numbers as the program writes them: an optional
// minus, the integer part without leading zeros, and a decimal comma with the fraction without
// trailing zeros ("412", "-0,93", "0,004"), optionally followed by the unit's suffix ("412 m",
// "0,004 sekund"). Only that form is taken for a number, and only with at most 15 significant
// digits, which a spreadsheet's double holds exactly; everything else ("007", "2,50", "1e3", "-",
// a hand edit) stays the text it is, so no file changes what a cell says.
struct StoredNumber {
  std::string commaText;  // without the unit: "0,004"
  std::string pointText;  // the same with a decimal point: "0.004"
  double value = 0;
};

std::optional<StoredNumber> StoredNumberOf(std::string_view display, Unit unit);

// The number of a cell of that type, or nullopt when the cell is written as text.
std::optional<StoredNumber> StoredNumberOf(std::string_view display, CellType type);

}  // namespace trasor
