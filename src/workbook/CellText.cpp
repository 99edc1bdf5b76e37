/*
 * Turns cell values, given as doubles, number literals, date serials or ISO 8601 texts, into the
 * text a cell shows, with a decimal comma and day.month.year dates. Numbers are rounded to 15
 * significant digits and written without an exponent. Serials and ISO dates meet in a count of
 * days since 1.1.1970, while durations are first made into a 1900-system serial. The parsers for
 * literals and ISO texts return false on input they refuse and leave the output text untouched; a
 * serial outside the calendar is shown as a plain number.
 */
#include "workbook/CellText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "data/CompilerWorkarounds.h"

namespace trasor {

namespace {

constexpr int kSignificantDigits = 15;
constexpr std::int64_t kSecondsPerDay = 86'400;
// 31.12.9999, the last day a spreadsheet has, as a 1900-system serial.
constexpr double kLastSerial1900 = 2'958'465.0;

// Digits of |value| rounded to 15 significant digits without trailing zeros, and the decimal
// exponent of the first digit.
struct DecimalDigits {
  // Held without a point: 1234.5 is "12345" with exponent 3.
  std::string digits;
  int exponent = 0;
};

// Expects the scientific form of std::to_chars, which always has an 'e' followed by a sign.
DecimalDigits DigitsOf(std::string_view scientific) {
  const std::size_t e = scientific.find('e');
  DecimalDigits out;
  for (std::size_t i = 0; i < e; ++i) {
    if (scientific[i] != '.')
      out.digits.push_back(scientific[i]);
  }
  // One digit is kept, so the result is not empty.
  while (out.digits.size() > 1 && out.digits.back() == '0')
    out.digits.pop_back();
  // std::from_chars takes a minus sign but no plus, so a '+' is stepped over and a '-' is left in.
  const char* exponent = scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1);
  std::from_chars(exponent, scientific.data() + scientific.size(), out.exponent);
  return out;
}

DecimalDigits RoundToSignificantDigits(double magnitude) {
  char buffer[64];
  // The shortest form that reads back as the same double is exact enough when it is short.
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  DecimalDigits shortest = DigitsOf(std::string_view(buffer, result.ptr - buffer));
  if (shortest.digits.size() <= static_cast<std::size_t>(kSignificantDigits))
    return shortest;
  // The precision counts digits after the point, hence one less. 0.1 + 0.2 needs 17 digits in its
  // shortest form; here it becomes 3.00000000000000e-01, which DigitsOf trims to "3" with exponent
  // -1.
  result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                         kSignificantDigits - 1);
  return DigitsOf(std::string_view(buffer, result.ptr - buffer));
}

std::string TwoDigits(int value) {
  std::string text;
  if (value < 10)
    text.push_back('0');
  text += std::to_string(value);
  return text;
}

struct CivilDate {
  int year;
  int month;
  int day;
};

// Days since 1.1.1970 to the proleptic Gregorian calendar (H. Hinnant's civil_from_days).
CivilDate CivilFromDays(std::int64_t days) {
  // Moves day 0 to 1 March of year 0. With years starting in March the leap day comes last, so
  // month lengths follow one formula. Day 0 (1.1.1970) gives era 4, year 369 of the era, day 306
  // of the year and shifted month 10, which is January of the next calendar year.
  days += 719468;
  // An era is 400 years or 146097 days. The correction for negative days makes the division round
  // down instead of towards zero.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Inverse of CivilFromDays, with the same March-based year; the caller checks the date. For
// 30.12.1899 the era is 4, the day of the year 304 and the day of the era 109511, so the result is
// 584388 + 109511 - 719468 = -25569.
std::int64_t DaysFromCivil(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The 1900 base fits serials from 61 on: -25569 + 61 is 1.3.1900. In the 1904 system serial 0 is
// the base day itself.
constexpr std::int64_t kDays1899_12_30 = -25569;  // DaysFromCivil(1899, 12, 30)
constexpr std::int64_t kDays1904_01_01 = -24107;  // DaysFromCivil(1904, 1, 1)

std::string DateText(const CivilDate& date) {
  return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
         std::to_string(date.year);
}

std::string TimeText(std::int64_t secondsOfDay) {
  const int hours = static_cast<int>(secondsOfDay / 3600);
  const int minutes = static_cast<int>(secondsOfDay / 60 % 60);
  const int seconds = static_cast<int>(secondsOfDay % 60);
  return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// Day and second of day of a serial, the time rounded to the nearest second.
void SplitSerial(double serial, std::int64_t& day, std::int64_t& secondOfDay) {
  // Rounding the whole serial before splitting it lets a time carry into the next day: 1.999999 is
  // 172799.9 seconds, rounded to 172800, so day 2 at second 0. Rounding the time alone could give
  // 24:00:00.
  const auto seconds = static_cast<std::int64_t>(std::nearbyint(serial * kSecondsPerDay));
  day = seconds / kSecondsPerDay;
  secondOfDay = seconds % kSecondsPerDay;
}

std::string DayAndTimeText(const CivilDate& date, std::int64_t secondOfDay) {
  std::string text = DateText(date);
  // Midnight is shown as the date alone.
  if (secondOfDay != 0) {
    TRASOR_GCC12_FALSE_RESTRICT_BEGIN
    text += " " + TimeText(secondOfDay);
    TRASOR_GCC12_FALSE_RESTRICT_END
  }
  return text;
}

// Moves at forward only on success. The value may already be overwritten when it returns false.
bool ReadFixedDigits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
  if (at + count > text.size())
    return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9')
      return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool ReadFraction(std::string_view text, std::size_t& at, double& fraction) {
  fraction = 0;
  // A missing fraction is valid and counts as 0, but a separator must have at least one digit
  // after it.
  if (at >= text.size() || (text[at] != '.' && text[at] != ','))
    return true;
  ++at;
  double scale = 0.1;
  const std::size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    fraction += (text[at] - '0') * scale;
    scale /= 10;
    ++at;
  }
  return at > start;
}

// The month must be 1 to 12, as it indexes the table; IsoDateCellText checks it first in the same
// condition.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string NumberCellText(double value) {
  if (!std::isfinite(value))
    return "#NUM!";
  // Also catches negative zero, which would otherwise reach the digit code.
  if (value == 0)
    return "0";
  const DecimalDigits rounded = RoundToSignificantDigits(std::fabs(value));
  const int digitCount = static_cast<int>(rounded.digits.size());
  std::string text = value < 0 ? "-" : "";
  if (rounded.exponent < 0) {
    // 0.00123 has digits "123" and exponent -3, so two zeros follow the comma: "0,00123".
    text += "0,";
    text.append(static_cast<std::size_t>(-rounded.exponent - 1), '0');
    text += rounded.digits;
  } else if (rounded.exponent + 1 >= digitCount) {
    // No fraction is left: 1500 has digits "15" and exponent 3, so two zeros are appended. Large
    // values are written out in full the same way.
    text += rounded.digits;
    text.append(static_cast<std::size_t>(rounded.exponent + 1 - digitCount), '0');
  } else {
    // For 1234.5 the exponent 3 puts four digits before the comma: "1234,5".
    const auto integerDigits = static_cast<std::size_t>(rounded.exponent + 1);
    text += rounded.digits.substr(0, integerDigits);
    text += ",";
    text += rounded.digits.substr(integerDigits);
  }
  return text;
}

namespace {

// A plain decimal literal that already is its own text form once the point becomes a comma:
// no exponent, no superfluous zeros, no negative zero, and at most 15 significant digits (which
// survive the trip through a double unchanged).
bool IsCanonicalDecimal(std::string_view literal) {
  std::size_t at = 0;
  if (at < literal.size() && literal[at] == '-')
    ++at;
  const std::size_t integerStart = at;
  while (at < literal.size() && literal[at] >= '0' && literal[at] <= '9')
    ++at;
  const std::size_t integerDigits = at - integerStart;
  // Refuses ".5" and "007", which would not come out of NumberCellText in that form.
  if (integerDigits == 0 || (integerDigits > 1 && literal[integerStart] == '0'))
    return false;
  std::size_t fractionDigits = 0;
  if (at < literal.size() && literal[at] == '.') {
    ++at;
    const std::size_t fractionStart = at;
    while (at < literal.size() && literal[at] >= '0' && literal[at] <= '9')
      ++at;
    fractionDigits = at - fractionStart;
    if (fractionDigits == 0 || literal[at - 1] == '0')
      return false;
  }
  if (at != literal.size())
    return false;
  const bool zeroInteger = literal[integerStart] == '0';
  if (zeroInteger && fractionDigits == 0)
    return integerStart == 0;  // "0" but not "-0"
  std::size_t significant = zeroInteger ? 0 : integerDigits;
  std::size_t leadingFractionZeros = 0;
  if (zeroInteger) {
    // Zeros before the first nonzero digit are not significant: "0.00123" has five fraction
    // digits, two of them leading zeros, so three count. The loop stops inside the literal because
    // the last fraction digit is known to be nonzero.
    while (literal[integerStart + 2 + leadingFractionZeros] == '0')
      ++leadingFractionZeros;
  }
  significant += fractionDigits - leadingFractionZeros;
  return significant <= static_cast<std::size_t>(kSignificantDigits);
}

}  // namespace

bool NumberLiteralCellText(std::string_view literal, std::string& text) {
  // Shortcut without a conversion to double. Other spellings take the long way, so "1.50" is
  // parsed and comes out as "1,5".
  if (IsCanonicalDecimal(literal)) {
    text.assign(literal);
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
      text[point] = ',';
    return true;
  }
  std::string_view digits = literal;
  if (!digits.empty() && digits.front() == '+')
    digits.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole literal must be consumed; trailing characters or a value out of double's range
  // refuse it.
  if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
    return false;
  }
  text = NumberCellText(value);
  return true;
}

std::string DateSerialCellText(double serial, bool dateSystem1904) {
  // The 1904 system starts 1462 days later, so its last serial is lower by that much. The test
  // below allows one more day, for times within the last date.
  const double lastSerial = dateSystem1904 ? kLastSerial1900 - 1462 : kLastSerial1900;
  if (!std::isfinite(serial) || serial < 0 || serial >= lastSerial + 1) {
    return NumberCellText(serial);
  }
  std::int64_t day = 0;
  std::int64_t secondOfDay = 0;
  SplitSerial(serial, day, secondOfDay);
  // A value below one day is a time of day alone (in the 1900 system serial 0 is no day at all).
  if (day == 0)
    return TimeText(secondOfDay);
  if (dateSystem1904)
    return DayAndTimeText(CivilFromDays(kDays1904_01_01 + day), secondOfDay);
  // The 1900 system counts a 29 February 1900 that never was: serial 60.
  if (day == 60)
    return DayAndTimeText({1900, 2, 29}, secondOfDay);
  // Serials before the invented leap day need one day more: serial 1 gives -25569 + 1 + 1 =
  // -25567, which is 1.1.1900.
  const std::int64_t daysSince1970 = kDays1899_12_30 + day + (day < 60 ? 1 : 0);
  return DayAndTimeText(CivilFromDays(daysSince1970), secondOfDay);
}

bool IsoDateCellText(std::string_view iso, std::string& text) {
  std::size_t at = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  // The short-circuit order matters: each separator is read only after the bounds test before it,
  // and at++ steps past it.
  if (!ReadFixedDigits(iso, at, 4, year) || at >= iso.size() || iso[at++] != '-' ||
      !ReadFixedDigits(iso, at, 2, month) || at >= iso.size() || iso[at++] != '-' ||
      !ReadFixedDigits(iso, at, 2, day)) {
    return false;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return false;
  }
  double secondsOfDay = 0;
  if (at < iso.size() && iso[at] == 'T') {
    ++at;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    double fraction = 0;
    if (!ReadFixedDigits(iso, at, 2, hours) || at >= iso.size() || iso[at++] != ':' ||
        !ReadFixedDigits(iso, at, 2, minutes)) {
      return false;
    }
    if (at < iso.size() && iso[at] == ':') {
      ++at;
      if (!ReadFixedDigits(iso, at, 2, seconds) || !ReadFraction(iso, at, fraction))
        return false;
    }
    // Hour 24 and second 60 are refused.
    if (hours > 23 || minutes > 59 || seconds > 59)
      return false;
    secondsOfDay = hours * 3600.0 + minutes * 60.0 + seconds + fraction;
  }
  // A time-zone suffix says where the instant was written; the cell shows the local time as is.
  if (at < iso.size() && iso[at] != 'Z' && iso[at] != '+' && iso[at] != '-')
    return false;
  auto rounded = static_cast<std::int64_t>(std::nearbyint(secondsOfDay));
  std::int64_t days = DaysFromCivil(year, month, day);
  // Rounding can reach a full day: 2024-02-28T23:59:59.7 becomes second 86400, which is shown as
  // 29.2.2024. The date does not pass through a serial, so years before 1900 work too.
  if (rounded == kSecondsPerDay) {
    rounded = 0;
    ++days;
  }
  text = DayAndTimeText(CivilFromDays(days), rounded);
  return true;
}

bool IsoDurationCellText(std::string_view iso, std::string& text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < iso.size() && iso[at] == '-') {
    negative = true;
    ++at;
  }
  if (at + 1 >= iso.size() || iso[at] != 'P')
    return false;
  ++at;
  double seconds = 0;
  bool inTime = false;
  bool anyPart = false;
  while (at < iso.size()) {
    if (iso[at] == 'T') {
      inTime = true;
      ++at;
      continue;
    }
    double number = 0;
    const auto parsed = std::from_chars(iso.data() + at, iso.data() + iso.size(), number);
    // A number at the very end has no unit and is refused, which also keeps the unit read below in
    // bounds.
    if (parsed.ec != std::errc() || parsed.ptr == iso.data() + iso.size())
      return false;
    at = static_cast<std::size_t>(parsed.ptr - iso.data());
    const char unit = iso[at++];
    // Days count only before the 'T', hours, minutes and seconds only after it. Years and months
    // are refused, as is an 'M' before the 'T', since they have no fixed length in seconds.
    if (unit == 'D' && !inTime) {
      seconds += number * kSecondsPerDay;
    } else if (unit == 'H' && inTime) {
      seconds += number * 3600;
    } else if (unit == 'M' && inTime) {
      seconds += number * 60;
    } else if (unit == 'S' && inTime) {
      seconds += number;
    } else {
      return false;
    }
    anyPart = true;
  }
  if (!anyPart || !std::isfinite(seconds))
    return false;
  // PT1H30M is 5400 seconds, serial 0.0625, shown as "1:30:00". From one day on the serial reads
  // as a date: PT36H is 1.5 and gives "1.1.1900 12:00:00". A negative duration falls outside the
  // calendar, so -PT12H is shown as "-0,5".
  const double serial = (negative ? -seconds : seconds) / kSecondsPerDay;
  text = DateSerialCellText(serial, false);
  return true;
}

std::string BooleanCellText(bool value) {
  return value ? "True" : "False";
}

}  // namespace trasor
