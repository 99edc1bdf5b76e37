#include "text/Utf8Text.h"

#include <utf8proc.h>

namespace trasor {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// One code point from the front of `text` and its length in bytes; a negative code point for a
// byte that starts no valid sequence (its length is then 1).
struct Decoded {
  utf8proc_int32_t codePoint;
  std::size_t length;
};

Decoded DecodeOne(std::string_view text) {
  utf8proc_int32_t codePoint = -1;
  const utf8proc_ssize_t length =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                       static_cast<utf8proc_ssize_t>(text.size()), &codePoint);
  if (length <= 0 || codePoint < 0)
    return {-1, 1};
  return {codePoint, static_cast<std::size_t>(length)};
}

bool IsControl(utf8proc_int32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Calls `visit(decoded, bytes)` for every code point (or invalid byte) of the text, in order.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const Decoded decoded = DecodeOne(text);
    visit(decoded, text.substr(0, decoded.length));
    text.remove_prefix(decoded.length);
  }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  bool valid = true;
  ForEachCodePoint(text,
                   [&](const Decoded& d, std::string_view) { valid = valid && d.codePoint >= 0; });
  return valid;
}

std::string ValidUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  ForEachCodePoint(text, [&](const Decoded& d, std::string_view bytes) {
    result.append(d.codePoint < 0 ? kReplacement : bytes);
  });
  return result;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  ForEachCodePoint(text, [&](const Decoded&, std::string_view) { ++count; });
  return count;
}

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  ForEachCodePoint(text, [&](const Decoded& d, std::string_view) {
    if (d.codePoint < 0)
      width += 1;
    else if (!IsControl(d.codePoint))
      width += static_cast<std::size_t>(utf8proc_charwidth(d.codePoint));
  });
  return width;
}

std::string TerminalSafe(std::string_view text, bool keepTab) {
  std::string result;
  result.reserve(text.size());
  ForEachCodePoint(text, [&](const Decoded& d, std::string_view bytes) {
    const bool tab = keepTab && d.codePoint == '\t';
    result.append(d.codePoint < 0 || (IsControl(d.codePoint) && !tab) ? kReplacement : bytes);
  });
  return result;
}

}  // namespace trasor
