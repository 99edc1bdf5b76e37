#pragma once

#include <optional>
#include <string>

namespace trasor {

// Whether a filled pieces cell holds what a picker can count: a positive whole number up to
// 16 777 216 ("3", "12", also " 12" or "5,0"). Otherwise the Czech reason why not, naming what it
// holds: 0, a negative, fractional or larger number, a date or time, a logical value, a spreadsheet
// error value
// (#DIV/0!, #N/A, ...) or any other text. The readers give numbers with the decimal comma, dates
// as "d.m.yyyy" and logical values as "True"/"False".
std::optional<std::string> PiecesProblem(const std::string& pieces);

// Whether the text is a number at all (blanks around it allowed): the header test of the batch
// check asks it of the pieces cell.
bool IsNumberText(const std::string& text);

}  // namespace trasor
