#include "workbook/CsvReader.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/Utf8Text.h"
#include "workbook/SheetCells.h"
#include "workbook/TextEncoding.h"
#include "workbook/WorkbookError.h"

namespace trasor {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::size_t kRecordsForDetection = 20;

// Splits the text into records of fields. `onField` gets (record, column, text); the parse ends
// early when `onRecordEnd` returns false.
template <typename OnField, typename OnRecordEnd>
void SplitRecords(std::string_view text, char separator, OnField onField, OnRecordEnd onRecordEnd) {
  std::uint64_t record = 0;
  std::uint64_t column = 0;
  std::string field;
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool recordOpen = false;
  while (i < n) {
    field.clear();
    recordOpen = true;
    if (text[i] == '"') {
      // A quoted field: "" is one quote; line ends inside it belong to the text, as one line feed.
      ++i;
      while (i < n) {
        const char c = text[i];
        if (c == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
          ++i;
          continue;
        }
        field.push_back(c);
        ++i;
      }
    }
    // Unquoted text, or what follows a closing quote before the separator, is kept as it is.
    while (i < n && text[i] != separator && text[i] != '\n' && text[i] != '\r') {
      field.push_back(text[i]);
      ++i;
    }
    onField(record, column, field);
    if (i < n && text[i] == separator) {
      ++i;
      ++column;
      continue;
    }
    if (i < n && text[i] == '\r')
      ++i;
    if (i < n && text[i] == '\n')
      ++i;
    recordOpen = false;
    if (!onRecordEnd(record, column))
      return;
    ++record;
    column = 0;
  }
  // A separator at the very end leaves a last, empty field.
  if (recordOpen)
    onRecordEnd(record, column);
}

// The UTF-8 text of the bytes: a view of them when they are UTF-8, else the converted text kept
// in `converted`.
std::string_view DecodeText(std::string_view bytes, std::string& converted) {
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom)
    bytes.remove_prefix(kUtf8Bom.size());
  if (IsValidUtf8(bytes))
    return bytes;
  try {
    converted = ConvertToUtf8(bytes, "CP1250");
  } catch (const WorkbookError&) {
    throw WorkbookError("the text file is neither UTF-8 nor Windows-1250");
  }
  return converted;
}

}  // namespace

char DetectCsvSeparator(std::string_view text) {
  static constexpr std::array<char, 3> kCandidates = {';', '\t', ','};
  char best = ';';
  std::size_t bestScore = 0;
  for (const char candidate : kCandidates) {
    std::vector<std::uint64_t> fieldsPerRecord;
    SplitRecords(
        text, candidate, [](std::uint64_t, std::uint64_t, const std::string&) {},
        [&fieldsPerRecord](std::uint64_t, std::uint64_t lastColumn) {
          fieldsPerRecord.push_back(lastColumn + 1);
          return fieldsPerRecord.size() < kRecordsForDetection;
        });
    if (fieldsPerRecord.empty() || fieldsPerRecord.front() < 2)
      continue;
    std::size_t score = 0;
    for (const std::uint64_t fields : fieldsPerRecord) {
      if (fields == fieldsPerRecord.front())
        ++score;
    }
    if (score > bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  return best;
}

CellTable ReadCsvBytes(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) {
    throw WorkbookError("the file is no workbook: neither .xls, .xlsx, .ods nor text");
  }
  std::string converted;
  const std::string_view text = DecodeText(bytes, converted);
  const char separator = DetectCsvSeparator(text);
  SheetCells cells;
  SplitRecords(
      text, separator,
      [&cells](std::uint64_t record, std::uint64_t column, std::string& field) {
        if (field.empty())
          return;
        if (record >= UINT32_MAX || column >= UINT32_MAX) {
          throw WorkbookError("the worksheet is too large: the text has too many records");
        }
        cells.Set(static_cast<std::uint32_t>(record), static_cast<std::uint32_t>(column),
                  std::move(field));
      },
      [](std::uint64_t, std::uint64_t) { return true; });
  return cells.TakeBlock();
}

}  // namespace trasor
