#include "data/CellQuote.h"

#include "text/Utf8Text.h"

namespace trasor {

namespace {

constexpr std::size_t kQuotedBytes = 40;

// The longest prefix of at most `bytes` bytes that ends on a character boundary. A UTF-8
// character has at most four bytes, so at most three are given back.
std::string_view CutAtCharacter(std::string_view text, std::size_t bytes) {
  std::size_t length = bytes;
  while (length > bytes - 3 && !IsValidUtf8(text.substr(0, length)))
    --length;
  return text.substr(0, length);
}

}  // namespace

std::string QuotedCell(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  std::string quoted = "„";
  if (valid.size() <= kQuotedBytes) {
    quoted += valid;
  } else {
    quoted += CutAtCharacter(valid, kQuotedBytes);
    quoted += "…";
  }
  quoted += "“";
  return quoted;
}

}  // namespace trasor
