/*
 * Decides whether a displayed cell may be stored as a number, and if so yields its texts and its
 * value. The unit suffix is cut off first, the rest is checked against the strict form, and only
 * then is it parsed.
 */
#include "export/StoredNumber.h"

#include <charconv>

namespace trasor {
namespace {

constexpr std::size_t kSignificantDigits = 15;  // what an IEEE double keeps exactly

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view WithoutSuffix(std::string_view text, Unit unit) {
  const std::string_view suffix = UnitSuffix(unit);
  // A cell that is nothing but the suffix keeps it, so it then fails the check instead of becoming
  // an empty text.
  if (!suffix.empty() && text.size() > suffix.size() && text.ends_with(suffix))
    text.remove_suffix(suffix.size());
  return text;
}

// "-?(0|[1-9][0-9]*)(,[0-9]*[1-9])?" without "-0", and the count of its significant digits.
bool IsCanonical(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-')
    ++i;
  const std::size_t integerStart = i;
  while (i < text.size() && IsDigit(text[i]))
    ++i;
  const std::string_view integer = text.substr(integerStart, i - integerStart);
  if (integer.empty() || (integer.size() > 1 && integer[0] == '0'))
    return false;
  std::string_view fraction;
  if (i < text.size()) {
    if (text[i] != ',')
      return false;
    fraction = text.substr(i + 1);
    // Refuses "2," as well as "2,50", whose final zero would be lost in a number.
    if (fraction.empty() || fraction.back() == '0')
      return false;
    for (char c : fraction) {
      if (!IsDigit(c))
        return false;
    }
  }
  if (text[0] == '-' && integer == "0" && fraction.empty())
    return false;
  // Significant digits: all of them but the zeros before the first non-zero one.
  std::string digits = std::string(integer) + std::string(fraction);
  // "0,004" gives the digits "0004", so first is 3 and one digit counts. Zeros at the end do
  // count: "1000" has four. Plain "0" finds no non-zero digit and is accepted.
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos || digits.size() - first <= kSignificantDigits;
}

}  // namespace

std::optional<StoredNumber> StoredNumberOf(std::string_view display, Unit unit) {
  const std::string_view text = WithoutSuffix(display, unit);
  if (!IsCanonical(text))
    return std::nullopt;
  StoredNumber number;
  number.commaText = std::string(text);
  number.pointText = number.commaText;
  const std::size_t comma = number.pointText.find(',');
  if (comma != std::string::npos)
    number.pointText[comma] = '.';
  // from_chars takes a decimal point whatever the locale, hence it parses pointText. Stopping
  // before the end counts as a failure too.
  const char* end = number.pointText.data() + number.pointText.size();
  const auto parsed = std::from_chars(number.pointText.data(), end, number.value);
  if (parsed.ec != std::errc() || parsed.ptr != end)
    return std::nullopt;
  return number;
}

std::optional<StoredNumber> StoredNumberOf(std::string_view display, CellType type) {
  if (type.kind != CellKind::Number)
    return std::nullopt;
  return StoredNumberOf(display, type.unit);
}

}  // namespace trasor
