/*
 * Scans a string once from left to right, passing each well-formed escape to the decoder as a
 * UTF-16 code unit and copying every other byte unchanged. Decoded output is not scanned again, so
 * "_x005F_x0041_" ends as "_x0041_".
 */
#include "workbook/XlsxEscapes.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "workbook/TextEncoding.h"

namespace trasor {

namespace {

constexpr std::size_t kEscapeLength = 7;  // "_xHHHH_"

std::optional<std::uint16_t> EscapeAt(std::string_view text, std::size_t at) {
  if (at + kEscapeLength > text.size() || text[at] != '_' || text[at + 1] != 'x' ||
      text[at + 6] != '_') {
    return std::nullopt;
  }
  std::uint16_t unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const char c = text[i];
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    // For "0041" the unit goes 0, 0, 4, 65; four hex digits cannot overflow 16 bits.
    unit = static_cast<std::uint16_t>(unit * 16 + digit);
  }
  return unit;
}

}  // namespace

std::string DecodeXlsxEscapes(std::string text) {
  if (text.find("_x") == std::string::npos)
    return text;
  std::string out;
  out.reserve(text.size());
  Utf16Decoder units(out);
  for (std::size_t i = 0; i < text.size();) {
    if (const auto unit = EscapeAt(text, i)) {
      units.Add(*unit);
      i += kEscapeLength;
      continue;
    }
    // A plain byte ends a run of escapes, so surrogate halves pair only when their escapes touch.
    units.Finish();
    out.push_back(text[i]);
    ++i;
  }
  units.Finish();
  return out;
}

}  // namespace trasor
