#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trasor {

// Bytes in the named iconv character set ("CP1250") to UTF-8. Throws WorkbookError when the set
// is unknown or the bytes are not text in it (naming the line of the first byte that is not).
std::string ConvertToUtf8(std::string_view bytes, const char* charset);

// Decodes byte texts of one character set to UTF-8, keeping its iconv handle open for many
// short texts. A byte that is no character of the set is taken as Latin-1, so that one odd byte
// does not cost the whole cell.
class ByteTextDecoder {
 public:
  // Throws WorkbookError when iconv does not know the set.
  explicit ByteTextDecoder(const char* charset);
  ~ByteTextDecoder();
  ByteTextDecoder(const ByteTextDecoder&) = delete;
  ByteTextDecoder& operator=(const ByteTextDecoder&) = delete;

  std::string Decode(std::string_view bytes);

 private:
  void* handle_;
};

// The iconv name of a Windows code page as .xls CODEPAGE records give it; nullptr when unknown.
const char* CharsetOfCodePage(std::uint16_t codePage);

// Appends one Unicode code point; lone surrogates and values beyond U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, std::uint32_t codePoint);

// UTF-16LE code units to UTF-8, surrogate pairs joined.
class Utf16Decoder {
 public:
  explicit Utf16Decoder(std::string& out) : out_(out) {}
  void Add(std::uint16_t unit);
  // A high surrogate left without its partner becomes U+FFFD.
  void Finish();

 private:
  std::string& out_;
  std::uint16_t pendingHigh_ = 0;
};

}  // namespace trasor
