/*
 * Translates between the encoding names a user types and the enum. The two functions mirror each
 * other, so each name the second returns must stay among those the first accepts.
 */
#include "workbook/ReadOptions.h"

#include <algorithm>
#include <string>

namespace trasor {

std::optional<CsvEncoding> ParseCsvEncoding(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    // Folds ASCII letters alone, independent of the locale: 'A' (65) + 32 gives 'a' (97).
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  if (lower == "auto")
    return CsvEncoding::kAuto;
  if (lower == "cp1250" || lower == "windows-1250")
    return CsvEncoding::kCp1250;
  if (lower == "iso-8859-2" || lower == "latin2")
    return CsvEncoding::kIso88592;
  if (lower == "utf-8" || lower == "utf8")
    return CsvEncoding::kUtf8;
  return std::nullopt;
}

std::string_view CsvEncodingName(CsvEncoding encoding) {
  switch (encoding) {
    case CsvEncoding::kCp1250:
      return "cp1250";
    case CsvEncoding::kIso88592:
      return "iso-8859-2";
    case CsvEncoding::kUtf8:
      return "utf-8";
    case CsvEncoding::kAuto:
      break;
  }
  return "auto";
}

}  // namespace trasor
