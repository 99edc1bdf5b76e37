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
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr std::size_t kRecordsForDetection = 20;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Splits the text into records of fields. `onField` gets (record, column, text); the parse ends
// early when `onRecordEnd` returns false. `onOpenQuote` gets the 1-based line where a quoted field
// starts that the text never closes; the field then takes the rest of the text.
template <typename OnField, typename OnRecordEnd, typename OnOpenQuote>
void SplitRecords(std::string_view text, char separator, OnField onField, OnRecordEnd onRecordEnd,
                  OnOpenQuote onOpenQuote) {
  std::uint64_t record = 0;
  std::uint64_t column = 0;
  std::uint64_t line = 1;
  std::string field;
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool recordOpen = false;
  while (i < n) {
    field.clear();
    recordOpen = true;
    if (text[i] == '"') {
      // A quoted field: "" is one quote; line ends inside it belong to the text, as one line feed.
      const std::uint64_t quoteLine = line;
      bool closed = false;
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
          closed = true;
          break;
        }
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
          ++i;
          continue;
        }
        if (c == '\n' || c == '\r')
          ++line;
        field.push_back(c);
        ++i;
      }
      if (!closed)
        onOpenQuote(quoteLine);
    }
    // Unquoted text, or what follows a closing quote before the separator, is kept as it is. It
    // goes in at once: a text grown byte by byte holds up to twice its length, and a batch of
    // long descriptions would take twice the file.
    const std::size_t start = i;
    while (i < n && text[i] != separator && text[i] != '\n' && text[i] != '\r')
      ++i;
    field.append(text.data() + start, i - start);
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
    ++line;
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

// UTF-16 code units of the given byte order to UTF-8.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0)
    throw WorkbookError("text v kódování UTF-16 je neúplný (lichý počet bajtů)");
  std::string text;
  text.reserve(bytes.size());
  Utf16Decoder decoder(text);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    decoder.Add(
        static_cast<std::uint16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  decoder.Finish();
  return text;
}

// The 1-based line of the first line that is no valid UTF-8; 0 when all are.
std::size_t FirstLineNotUtf8(std::string_view text) {
  std::size_t line = 1;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (!IsValidUtf8(text.substr(0, end)))
      return line;
    if (end == std::string_view::npos)
      break;
    text.remove_prefix(end + 1);
    ++line;
  }
  return 0;
}

std::string_view StrictUtf8(std::string_view bytes) {
  if (const std::size_t line = FirstLineNotUtf8(bytes); line != 0) {
    throw WorkbookError("text není platné UTF-8 (řádek " + std::to_string(line) +
                        "); zvolte jiné kódování");
  }
  return bytes;
}

void RefuseNul(std::string_view text) {
  if (text.find('\0') != std::string_view::npos)
    throw WorkbookError("soubor není sešit: není to .xls, .xlsx, .ods ani text");
}

// The UTF-8 text of the bytes: a view of them when they are UTF-8, else the converted text kept
// in `converted`. A byte order mark names the encoding of the file, whatever was chosen.
std::string_view DecodeText(std::string_view bytes, CsvEncoding encoding, std::string& converted) {
  if (StartsWith(bytes, kUtf16LeBom) || StartsWith(bytes, kUtf16BeBom)) {
    converted = DecodeUtf16(bytes.substr(2), StartsWith(bytes, kUtf16BeBom));
    RefuseNul(converted);
    return converted;
  }
  RefuseNul(bytes);
  const bool utf8Bom = StartsWith(bytes, kUtf8Bom);
  if (utf8Bom)
    bytes.remove_prefix(kUtf8Bom.size());
  switch (encoding) {
    case CsvEncoding::kAuto:
      break;
    case CsvEncoding::kUtf8:
      return StrictUtf8(bytes);
    case CsvEncoding::kCp1250:
    case CsvEncoding::kIso88592:
      if (utf8Bom)
        return StrictUtf8(bytes);
      converted = ConvertToUtf8(bytes, encoding == CsvEncoding::kCp1250 ? "CP1250" : "ISO-8859-2");
      return converted;
  }
  if (IsValidUtf8(bytes))
    return bytes;
  try {
    converted = ConvertToUtf8(bytes, "CP1250");
  } catch (const WorkbookError&) {
    throw WorkbookError(
        "text nemá kódování UTF-8 ani Windows-1250; zvolte kódování, v němž byl uložen");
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
        },
        [](std::uint64_t) {});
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

CellTable ReadCsvBytes(std::string_view bytes, CsvEncoding encoding) {
  std::string converted;
  const std::string_view text = DecodeText(bytes, encoding, converted);
  const char separator = DetectCsvSeparator(text);
  SheetCells cells;
  SplitRecords(
      text, separator,
      [&cells](std::uint64_t record, std::uint64_t column, std::string& field) {
        if (field.empty())
          return;
        if (record >= UINT32_MAX || column >= UINT32_MAX) {
          throw WorkbookError("list je příliš velký: text má příliš mnoho záznamů");
        }
        // A quoted field grew byte by byte: the cell keeps no more than its text.
        if (field.capacity() > field.size() + field.size() / 4)
          field.shrink_to_fit();
        cells.Set(static_cast<std::uint32_t>(record), static_cast<std::uint32_t>(column),
                  std::move(field));
      },
      [](std::uint64_t, std::uint64_t) { return true; },
      [](std::uint64_t line) {
        throw WorkbookError("neukončené uvozovky od řádku " + std::to_string(line) +
                            ": pole začíná uvozovkami, které se do konce souboru nezavřou");
      });
  return cells.TakeBlock();
}

}  // namespace trasor
