/*
 * Produces UTF-8 from byte texts in a named character set and from UTF-16 units. ConvertToUtf8 is
 * strict and converts a whole text in one call, while ByteTextDecoder reuses one iconv handle and
 * falls back to Latin-1 instead of failing. That fallback and Utf16Decoder both write through
 * AppendUtf8, which replaces what UTF-8 cannot carry. Utf16Decoder holds a high surrogate between
 * calls, so Finish must follow the last unit.
 */
#include "workbook/TextEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "workbook/WorkbookError.h"

namespace trasor {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

struct IconvCloser {
  void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};

}  // namespace

std::string ConvertToUtf8(std::string_view bytes, const char* charset) {
  iconv_t raw = iconv_open("UTF-8", charset);
  // iconv_open signals failure with -1, not null, so the test comes before the handle gets an
  // owner that would close it.
  if (raw == reinterpret_cast<iconv_t>(-1)) {
    throw WorkbookError(std::string("kódování textu ") + charset + " není k dispozici");
  }
  const std::unique_ptr<void, IconvCloser> handle(raw);
  std::string out;
  // Room for four bytes, the longest UTF-8 sequence, per input byte plus a little slack: 100 bytes
  // get 416. The unused tail is cut off after the conversion.
  out.resize(bytes.size() * 4 + 16);
  // iconv's interface takes non-const input pointers; it does not write through them.
  auto* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* outAt = out.data();
  std::size_t outLeft = out.size();
  if (iconv(raw, &in, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
    const std::string_view before = bytes.substr(0, bytes.size() - inLeft);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    throw WorkbookError(std::string("text není platný v kódování ") + charset + " (řádek " +
                        std::to_string(line) + ")");
  }
  out.resize(out.size() - outLeft);
  return out;
}

ByteTextDecoder::ByteTextDecoder(const char* charset) {
  iconv_t raw = iconv_open("UTF-8", charset);
  if (raw == reinterpret_cast<iconv_t>(-1)) {
    throw WorkbookError(std::string("kódování textu ") + charset + " není k dispozici");
  }
  handle_ = raw;
}

// The handle is valid here: when the constructor throws, no destructor runs.
ByteTextDecoder::~ByteTextDecoder() {
  iconv_close(static_cast<iconv_t>(handle_));
}

std::string ByteTextDecoder::Decode(std::string_view bytes) {
  const auto handle = static_cast<iconv_t>(handle_);
  std::string out;
  out.resize(bytes.size() * 4 + 16);
  auto* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* outAt = out.data();
  std::size_t outLeft = out.size();
  // Returns the shared handle to its initial state, so that a text which failed midway cannot
  // affect the next one.
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  if (iconv(handle, &in, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
    // The partial output is dropped and the whole text is read again as Latin-1, including bytes
    // that had converted. The cast to unsigned char matters: 0xE9 must become U+00E9, not a
    // sign-extended value that AppendUtf8 would replace.
    std::string latin1;
    for (const char c : bytes)
      AppendUtf8(latin1, static_cast<unsigned char>(c));
    return latin1;
  }
  out.resize(out.size() - outLeft);
  return out;
}

// A caller must test for nullptr before it builds a ByteTextDecoder from the result.
const char* CharsetOfCodePage(std::uint16_t codePage) {
  switch (codePage) {
    case 367:
      return "ASCII";
    case 437:
      return "CP437";
    case 850:
      return "CP850";
    case 852:
      return "CP852";
    case 874:
      return "CP874";
    case 932:
      return "CP932";
    case 936:
      return "CP936";
    case 949:
      return "CP949";
    case 950:
      return "CP950";
    case 1250:
      return "CP1250";
    case 1251:
      return "CP1251";
    case 1252:
    case 32769:  // the Windows Latin code page under its BIFF alias
      return "CP1252";
    case 1253:
      return "CP1253";
    case 1254:
      return "CP1254";
    case 1255:
      return "CP1255";
    case 1256:
      return "CP1256";
    case 1257:
      return "CP1257";
    case 1258:
      return "CP1258";
    case 10000:
    case 32768:
      return "MACINTOSH";
    case 10029:
      return "MAC-CENTRALEUROPE";
    default:
      return nullptr;
  }
}

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  // Surrogates are halves of UTF-16 pairs and have no valid UTF-8 form of their own.
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    codePoint = kReplacement;
  }
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    // The lead byte takes the top four bits and two more bytes take six each: U+20AC gives E2 82
    // AC.
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

void Utf16Decoder::Add(std::uint16_t unit) {
  if (pendingHigh_ != 0) {
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      AppendUtf8(out_, 0x10000 + ((std::uint32_t{pendingHigh_} - 0xD800) << 10) + (unit - 0xDC00));
      pendingHigh_ = 0;
      return;
    }
    // The waiting half has no partner. It becomes U+FFFD, and the current unit is then handled
    // afresh, as it may be a character or another high surrogate.
    AppendUtf8(out_, kReplacement);
    pendingHigh_ = 0;
  }
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    pendingHigh_ = unit;
    return;
  }
  // A low surrogate with nothing waiting also comes here, and AppendUtf8 replaces it.
  AppendUtf8(out_, unit);
}

void Utf16Decoder::Finish() {
  if (pendingHigh_ != 0)
    AppendUtf8(out_, kReplacement);
  // Zero means that nothing is waiting, which is unambiguous because 0 is no surrogate.
  pendingHigh_ = 0;
}

}  // namespace trasor
