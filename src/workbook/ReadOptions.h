#pragma once

#include <optional>
#include <string_view>

namespace trasor {

// The character set of a separated-text file. The automatic guess takes UTF-8 when the bytes are
// valid UTF-8 and Windows-1250 otherwise; the Czech ISO-8859-2 cannot be told from Windows-1250 by
// the bytes alone ("Ž" is 0xAE in one and "®" in the other), so the user chooses it. A byte order
// mark (UTF-8 or UTF-16) names the encoding of its file and wins over any choice.
enum class CsvEncoding { kAuto, kCp1250, kIso88592, kUtf8 };

// How a workbook is read; every format but separated text ignores the encoding.
struct ReadOptions {
  CsvEncoding csvEncoding = CsvEncoding::kAuto;
};

// The encoding of its name as a user types it: "auto", "cp1250" (also "windows-1250"),
// "iso-8859-2" (also "latin2"), "utf-8" (also "utf8"), in any case; nullopt for any other name.
std::optional<CsvEncoding> ParseCsvEncoding(std::string_view name);

// The name under which ParseCsvEncoding takes the encoding back: "auto", "cp1250", ...
std::string_view CsvEncodingName(CsvEncoding encoding);

}  // namespace trasor
