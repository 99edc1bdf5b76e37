#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trasor {

class ByteTextDecoder;

// One BIFF record with the CONTINUE records that follow it: the record's data and each
// continuation are separate segments, because a string's characters that run on into a
// CONTINUE start there with a new flags byte.
struct BiffRecord {
  std::uint16_t id = 0;
  std::vector<std::string_view> segments;
};

// Walks the records of a workbook stream from an offset. Every step moves on by at least the
// four bytes of a record header, so a walk ends within the stream whatever the data.
class BiffRecordWalker {
 public:
  BiffRecordWalker(std::string_view stream, std::size_t offset);
  // False at the end of the stream; throws WorkbookError for a record cut off by the end.
  bool Next(BiffRecord& record);

 private:
  std::string_view stream_;
  std::size_t offset_;
};

// Reads the fields of a record in order across its segments. Reading past the end throws
// WorkbookError: the record is damaged.
class BiffCursor {
 public:
  explicit BiffCursor(const BiffRecord& record) : record_(record) {}

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  double F64();
  void Skip(std::size_t count);
  bool AtEnd() const;
  std::size_t RemainingInSegment() const;

  // BIFF8 Unicode string: 16-bit (or with shortLength 8-bit) character count, flags, optional
  // rich-text runs and phonetic block (both skipped), characters compressed or UTF-16LE.
  std::string UnicodeString(bool shortLength = false);
  // BIFF5 byte string with a 16-bit (or 8-bit) length, in the workbook's code page.
  std::string ByteString(ByteTextDecoder& decoder, bool shortLength = false);

 private:
  void NeedByte();

  const BiffRecord& record_;
  std::size_t segment_ = 0;
  std::size_t offset_ = 0;
};

}  // namespace trasor
