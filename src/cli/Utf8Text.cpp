/*
 * Decodes UTF-8 one code point at a time, to measure text in terminal columns and to replace
 * malformed bytes. Both public functions walk the text with the same decoder and step over one
 * byte when it fails, so they agree on what is invalid.
 */
#include "cli/Utf8Text.h"

#include <cstdint>
#include <optional>

namespace trasor::cli {
namespace {

struct Decoded {
  char32_t codePoint;
  std::size_t length;
};

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// One code point from the front of `text`; nullopt for an invalid, overlong or truncated sequence.
std::optional<Decoded> DecodeOne(std::string_view text) {
  // The text must not be empty; both callers test that before each call.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80)
    return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    // The smallest value that needs this length; anything below it is an overlong form, such as C0
    // 80 for zero.
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length)
    return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte))
      return std::nullopt;
    // Each continuation byte adds six bits: C4 8D starts as 4, then 4 * 64 + 13 gives 269, U+010D.
    value = (value << 6) | (byte & 0x3F);
  }
  // Surrogates and values above U+10FFFF fit the bit pattern but are not valid in UTF-8.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  return Decoded{value, length};
}

struct Range {
  char32_t first;
  char32_t last;
};

// Both ends of a range are included, and the scan is linear, so the tables need no particular
// order.
bool InRanges(char32_t c, const Range* ranges, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (c >= ranges[i].first && c <= ranges[i].last)
      return true;
  }
  return false;
}

constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};

constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

std::size_t CodePointWidth(char32_t c) {
  // Control characters, tab and line feed included, take no column here.
  if (c < 0x20 || (c >= 0x7F && c < 0xA0))
    return 0;
  if (InRanges(c, kZeroWidth, std::size(kZeroWidth)))
    return 0;
  if (InRanges(c, kWide, std::size(kWide)))
    return 2;
  return 1;
}

}  // namespace

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  while (!text.empty()) {
    const auto decoded = DecodeOne(text);
    if (!decoded) {
      // An invalid byte counts as one column, the width of the U+FFFD that ValidUtf8 puts in its
      // place, so measuring before or after the replacement gives the same result.
      width += 1;
      text.remove_prefix(1);
      continue;
    }
    width += CodePointWidth(decoded->codePoint);
    text.remove_prefix(decoded->length);
  }
  return width;
}

std::string ValidUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) {
    const auto decoded = DecodeOne(text);
    if (!decoded) {
      result += "\xEF\xBF\xBD";
      // Dropping only one byte lets decoding resume at the next valid character: E2 82 41 becomes
      // two replacement characters and then "A".
      text.remove_prefix(1);
      continue;
    }
    result.append(text.substr(0, decoded->length));
    text.remove_prefix(decoded->length);
  }
  return result;
}

}  // namespace trasor::cli
