#include "workbook/DateFormat.h"

#include <cctype>

namespace trasor {

namespace {

bool IsDateOrTimeLetter(char c) {
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'd':
    case 'm':
    case 'y':
    case 'h':
    case 's':
      return true;
    default:
      return false;
  }
}

// "[h]", "[mm]", "[ss]": elapsed time, unlike "[Red]" or "[$-405]".
bool IsElapsedTimeBracket(std::string_view inside) {
  if (inside.empty())
    return false;
  const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(inside[0])));
  if (first != 'h' && first != 'm' && first != 's')
    return false;
  for (const char c : inside) {
    if (std::tolower(static_cast<unsigned char>(c)) != first)
      return false;
  }
  return true;
}

}  // namespace

bool IsBuiltInDateFormat(unsigned formatId) {
  return (formatId >= 14 && formatId <= 22) || (formatId >= 27 && formatId <= 36) ||
         (formatId >= 45 && formatId <= 47) || (formatId >= 50 && formatId <= 58);
}

bool IsDateFormatCode(std::string_view code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == ';')
      return false;
    if (c == '"') {
      const std::size_t close = code.find('"', i + 1);
      if (close == std::string_view::npos)
        return false;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == '[') {
      const std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos)
        return false;
      if (IsElapsedTimeBracket(code.substr(i + 1, close - i - 1)))
        return true;
      i = close;
    } else if (IsDateOrTimeLetter(c)) {
      return true;
    }
  }
  return false;
}

}  // namespace trasor
