/*
 * Splits a workbook stream into records and decodes the fields inside them. The walker gathers a
 * record and its continuations as views into the stream, without copying, so the stream's bytes
 * must outlive the records. A cursor then reads one such record front to back, and its integer,
 * floating-point and string reads all draw on a single byte reader that crosses segment borders.
 * Data that ends too early throws.
 */
#include "workbook/BiffRecord.h"

#include <cstdio>
#include <cstring>

#include "workbook/TextEncoding.h"
#include "workbook/WorkbookError.h"

namespace trasor {

namespace {

constexpr std::uint16_t kContinue = 0x003C;
constexpr std::size_t kHeaderBytes = 4;

// Little-endian. The casts to unsigned char keep a byte such as 0xFF from being sign-extended
// where char is signed; the caller checks that two bytes are there.
std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

[[noreturn]] void Truncated(std::uint16_t id) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(id));
  throw WorkbookError(std::string("sešit .xls je poškozený: záznam ") + hex +
                      " končí před svými daty");
}

}  // namespace

BiffRecordWalker::BiffRecordWalker(std::string_view stream, std::size_t offset)
    : stream_(stream), offset_(offset) {}

bool BiffRecordWalker::Next(BiffRecord& record) {
  if (offset_ + kHeaderBytes > stream_.size())
    return false;
  record.id = ReadU16(stream_, offset_);
  record.segments.clear();
  bool first = true;
  // The first header is taken whatever its id; after it only CONTINUE records are added. Any other
  // id ends the loop with offset_ still on that header, ready for the next call.
  while (offset_ + kHeaderBytes <= stream_.size()) {
    const std::uint16_t id = ReadU16(stream_, offset_);
    if (!first && id != kContinue)
      break;
    const std::size_t length = ReadU16(stream_, offset_ + 2);
    if (offset_ + kHeaderBytes + length > stream_.size())
      Truncated(record.id);
    record.segments.push_back(stream_.substr(offset_ + kHeaderBytes, length));
    offset_ += kHeaderBytes + length;
    first = false;
  }
  return true;
}

void BiffCursor::NeedByte() {
  // A loop, not a single step, since a segment may be empty.
  while (segment_ < record_.segments.size() && offset_ >= record_.segments[segment_].size()) {
    ++segment_;
    offset_ = 0;
  }
  if (segment_ >= record_.segments.size())
    Truncated(record_.id);
}

bool BiffCursor::AtEnd() const {
  for (std::size_t s = segment_; s < record_.segments.size(); ++s) {
    if ((s == segment_ ? offset_ : 0) < record_.segments[s].size())
      return false;
  }
  return true;
}

// May be 0 while later segments still hold data; AtEnd looks at those too.
std::size_t BiffCursor::RemainingInSegment() const {
  if (segment_ >= record_.segments.size())
    return 0;
  return record_.segments[segment_].size() - offset_;
}

std::uint8_t BiffCursor::U8() {
  NeedByte();
  return static_cast<std::uint8_t>(record_.segments[segment_][offset_++]);
}

std::uint16_t BiffCursor::U16() {
  // Two statements fix the byte order: the operands of | have no set order of evaluation.
  const std::uint16_t low = U8();
  return static_cast<std::uint16_t>(low | (U8() << 8));
}

std::uint32_t BiffCursor::U32() {
  const std::uint32_t low = U16();
  return low | (std::uint32_t{U16()} << 16);
}

double BiffCursor::F64() {
  const std::uint64_t low = U32();
  const std::uint64_t bits = low | (std::uint64_t{U32()} << 32);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void BiffCursor::Skip(std::size_t count) {
  while (count > 0) {
    NeedByte();
    const std::size_t step = std::min(count, record_.segments[segment_].size() - offset_);
    offset_ += step;
    count -= step;
  }
}

std::string BiffCursor::UnicodeString(bool shortLength) {
  const std::size_t count = shortLength ? U8() : U16();
  const std::uint8_t flags = U8();
  bool wide = (flags & 0x01) != 0;
  // The run count precedes the phonetic size. The blocks themselves come after the characters and
  // are skipped there, at four bytes a run.
  const std::size_t runs = (flags & 0x08) != 0 ? U16() : 0;
  const std::size_t phoneticBytes = (flags & 0x04) != 0 ? U32() : 0;
  std::string text;
  text.reserve(count);
  Utf16Decoder decoder(text);
  for (std::size_t i = 0; i < count; ++i) {
    if (segment_ + 1 < record_.segments.size() && offset_ >= record_.segments[segment_].size()) {
      // Characters run on into a CONTINUE, which restates whether they are wide.
      ++segment_;
      offset_ = 0;
      wide = (U8() & 0x01) != 0;
    }
    decoder.Add(wide ? U16() : U8());
  }
  decoder.Finish();
  Skip(runs * 4);
  Skip(phoneticBytes);
  return text;
}

std::string BiffCursor::ByteString(ByteTextDecoder& decoder, bool shortLength) {
  const std::size_t count = shortLength ? U8() : U16();
  std::string bytes;
  bytes.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    bytes.push_back(static_cast<char>(U8()));
  return decoder.Decode(bytes);
}

}  // namespace trasor
