#pragma once

#include <string>
#include <string_view>

namespace trasor {

// Number texts as the warehouse writes them: decimal integers, and real numbers with a decimal
// comma. Parsing and formatting never consult the process locale.

// Strict decimal integer: optional sign and at least one digit, nothing else (no blanks), within
// the int range. Throws ConversionError quoting the text ("'ab' není platné celé číslo").
int ParseInt(std::string_view text);

// Decimal real number with a comma as the decimal separator ("51,2", "-0,93", "60", also ",5"
// and "5,"): optional sign, digits, at most one comma, at least one digit; no point, exponent or
// blank. Correctly rounded to long double. Throws ConversionError quoting the text and showing
// the decimal comma ("'0.2' není platné číslo (očekává se např. 0,2)").
long double ParseReal(std::string_view text);

std::string FormatInt(long long value);

// Shortest plain form with at most 15 significant digits, no exponent, no trailing zeros, decimal
// comma: 0.047 -> "0,047", 2.0 -> "2", 13.0f -> "13". Zero of either sign is "0"; infinities and
// NaN are "INF", "-INF", "NAN".
std::string FormatReal(long double value);

// Nearest integer, a tie going to the even one.
long double RoundHalfEven(long double value);

}  // namespace trasor
