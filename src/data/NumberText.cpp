#include "data/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "data/CompilerWorkarounds.h"
#include "data/Errors.h"

namespace trasor {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += "'";
  return quoted;
}

[[noreturn]] void ThrowNotInteger(std::string_view text) {
  throw ConversionError(Quoted(text) + " není platné celé číslo");
}

[[noreturn]] void ThrowNotReal(std::string_view text) {
  throw ConversionError(Quoted(text) + " není platné číslo (očekává se např. 0,2)");
}

// Length of the optional leading sign.
std::size_t SignLength(std::string_view text) {
  return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
}

}  // namespace

int ParseInt(std::string_view text) {
  const std::size_t sign = SignLength(text);
  if (text.size() == sign)
    ThrowNotInteger(text);
  for (std::size_t i = sign; i < text.size(); ++i) {
    if (!IsDigit(text[i]))
      ThrowNotInteger(text);
  }
  // from_chars takes a minus but no plus; the digits alone are parsed and the sign applied after,
  // in a wider type so that the most negative int is still accepted.
  long long magnitude = 0;
  const char* first = text.data() + sign;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, magnitude);
  if (ec != std::errc() || end != last)
    ThrowNotInteger(text);
  const long long value = text[0] == '-' ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    ThrowNotInteger(text);
  }
  return static_cast<int>(value);
}

// Accepted form: optional sign, digits, optionally a comma and more digits, at least one digit in
// all. A bare leading or trailing comma (",5", "5,") is accepted as people type it; a point, an
// exponent, blanks and anything else are refused, so "0.2" is no number here.
long double ParseReal(std::string_view text) {
  // Whole numbers of up to 18 digits, the texts the lists count with, are exact in a long double.
  if (!text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), IsDigit)) {
    unsigned long long whole = 0;
    for (const char c : text)
      whole = whole * 10 + static_cast<unsigned long long>(c - '0');
    return static_cast<long double>(whole);
  }
  const std::size_t sign = SignLength(text);
  std::string plain(text.substr(0, sign));
  bool seenComma = false;
  bool seenDigit = false;
  bool wholeNonZero = false;
  for (std::size_t i = sign; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      seenDigit = true;
      wholeNonZero = wholeNonZero || (!seenComma && c != '0');
      plain += c;
    } else if (c == ',' && !seenComma) {
      seenComma = true;
      plain += '.';
    } else {
      ThrowNotReal(text);
    }
  }
  if (!seenDigit)
    ThrowNotReal(text);
  // from_chars reads no plus sign, and "5." / ".5" need a digit on both sides to be safe.
  std::string digits = plain[0] == '+' ? plain.substr(1) : plain;
  if (digits.back() == '.')
    digits += '0';
  const std::size_t point = digits.find('.');
  if (point != std::string::npos && (point == 0 || !IsDigit(digits[point - 1]))) {
    TRASOR_GCC12_FALSE_RESTRICT_BEGIN
    digits.insert(point, "0");
    TRASOR_GCC12_FALSE_RESTRICT_END
  }
  long double value = 0;
  const char* first = digits.data();
  const char* last = digits.data() + digits.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    // Beyond the long double range is no number to compute with; a fraction too small for it is
    // taken as zero, the nearest value it has.
    if (wholeNonZero)
      ThrowNotReal(text);
    return plain[0] == '-' ? -0.0L : 0.0L;
  }
  if (ec != std::errc() || end != last)
    ThrowNotReal(text);
  return value;
}

std::string FormatInt(long long value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Infinity and NaN keep the names a user would recognise ("INF", "-INF", "NAN"); a negative zero
// is written "0".
std::string FormatReal(long double value) {
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value < 0 ? "-INF" : "INF";
  if (value == 0)
    return "0";

  // 15 significant digits, correctly rounded, as d.dddddddddddddde[+-]x.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));

  const bool negative = text[0] == '-';
  const std::size_t mantissaStart = negative ? 1 : 0;
  const std::size_t e = text.find('e');
  std::string digits;
  for (std::size_t i = mantissaStart; i < e; ++i) {
    if (text[i] != '.')
      digits += text[i];
  }
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);

  // The first digit stands for 10^exponent; place the comma after digit exponent + 1.
  std::string plain;
  const int intDigits = exponent + 1;
  if (intDigits <= 0) {
    plain = "0,";
    plain.append(static_cast<std::size_t>(-intDigits), '0');
    plain += digits;
  } else if (static_cast<std::size_t>(intDigits) >= digits.size()) {
    plain = digits;
    plain.append(static_cast<std::size_t>(intDigits) - digits.size(), '0');
  } else {
    plain = digits.substr(0, static_cast<std::size_t>(intDigits)) + "," +
            digits.substr(static_cast<std::size_t>(intDigits));
  }
  return negative ? "-" + plain : plain;
}

long double RoundHalfEven(long double value) {
  return std::nearbyint(value);
}

}  // namespace trasor
