#pragma once

#include <string_view>

namespace trasor {

// Whether a number format of .xls/.xlsx shows its number as a date or a time: the cell then
// takes the date text. Built-in formats 14 to 22 and 45 to 47 are dates and times in every
// locale, 27 to 36 and 50 to 58 in the East Asian ones.
bool IsBuiltInDateFormat(unsigned formatId);

// A format code such as "d.m.yyyy" or "[$-405]h:mm" is a date or time format when its first
// section holds a day, month, year, hour or second code outside quoted text, escaped characters
// and bracketed colours or locales ("[h]" elapsed hours count as a time).
bool IsDateFormatCode(std::string_view code);

}  // namespace trasor
