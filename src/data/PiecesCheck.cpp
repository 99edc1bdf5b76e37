#include "data/PiecesCheck.h"

#include <cmath>
#include <string_view>

#include "data/CellQuote.h"
#include "data/Errors.h"
#include "data/NumberText.h"

namespace trasor {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

std::optional<long double> NumberOf(std::string_view text) {
  try {
    return ParseReal(TrimBlanks(text));
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

// The largest count that the planner's single-precision figures hold exactly: a count above it
// is no count of pieces a picker takes, but a stray number (a date's serial, a product code, an
// overflow such as 1e308 stored as a number).
constexpr long double kLargestCount = 16777216.0L;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads minDigits to maxDigits digits at `at`.
bool Digits(std::string_view text, std::size_t& at, std::size_t minDigits, std::size_t maxDigits) {
  std::size_t count = 0;
  while (at < text.size() && IsDigit(text[at]) && count < maxDigits) {
    ++at;
    ++count;
  }
  return count >= minDigits;
}

bool Char(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c)
    return false;
  ++at;
  return true;
}

// "h:mm" or "h:mm:ss".
bool TimeAt(std::string_view text, std::size_t& at) {
  if (!Digits(text, at, 1, 2) || !Char(text, at, ':') || !Digits(text, at, 2, 2))
    return false;
  std::size_t seconds = at;
  if (Char(text, seconds, ':') && Digits(text, seconds, 2, 2))
    at = seconds;
  return true;
}

// The Czech short date "d.m.yyyy" (with a blank and a time after it), or a time alone: what the
// readers give for a date cell, and what people type.
bool IsDateOrTime(std::string_view text) {
  std::size_t at = 0;
  if (TimeAt(text, at))
    return at == text.size();
  at = 0;
  if (!Digits(text, at, 1, 2) || !Char(text, at, '.') || !Digits(text, at, 1, 2) ||
      !Char(text, at, '.') || !Digits(text, at, 4, 4))
    return false;
  if (at == text.size())
    return true;
  return Char(text, at, ' ') && TimeAt(text, at) && at == text.size();
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i]))
      return false;
  }
  return true;
}

// "True"/"False" as the readers give them, and as English or Czech spreadsheets show them.
bool IsLogicalValue(std::string_view text) {
  for (const char* word : {"true", "false", "pravda", "nepravda"}) {
    if (EqualsIgnoringAsciiCase(text, word))
      return true;
  }
  return false;
}

// A spreadsheet's error values begin with "#" and end with "!" or "?" (#DIV/0!, #NAME?, the
// Czech #HODNOTA!), except #N/A and its Czech #NENÍ_K_DISPOZICI.
bool IsErrorValue(std::string_view text) {
  if (text.size() < 3 || text.front() != '#')
    return false;
  return text.back() == '!' || text.back() == '?' || text == "#N/A" || text == "#NENÍ_K_DISPOZICI";
}

}  // namespace

bool IsNumberText(const std::string& text) {
  return NumberOf(text).has_value();
}

std::optional<std::string> PiecesProblem(const std::string& pieces) {
  const std::string_view trimmed = TrimBlanks(pieces);
  if (const std::optional<long double> number = NumberOf(pieces)) {
    if (*number == 0)
      return "počet kusů je 0";
    if (*number < 0)
      return "počet kusů je záporný " + QuotedCell(pieces);
    if (*number != std::floor(*number))
      return "počet kusů není celé číslo " + QuotedCell(pieces);
    if (*number > kLargestCount)
      return "počet kusů je větší než 16 777 216 " + QuotedCell(pieces);
    return std::nullopt;
  }
  if (IsDateOrTime(trimmed))
    return "počet kusů je datum nebo čas " + QuotedCell(pieces);
  if (IsLogicalValue(trimmed))
    return "počet kusů je logická hodnota " + QuotedCell(pieces);
  if (IsErrorValue(trimmed))
    return "počet kusů je chybová hodnota " + QuotedCell(pieces);
  return "počet kusů " + QuotedCell(pieces) + " není číslo";
}

}  // namespace trasor
