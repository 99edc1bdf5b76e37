/*
 * Builds the whole CSV as one string: the header row, then the records, with the dialect choosing
 * separator, decimal mark and byte order mark. A cell that StoredNumberOf takes for a number is
 * written in its stored form, any other goes through ValidUtf8, and AppendField then quotes where
 * needed.
 */
#include "export/CsvTable.h"

#include "export/StoredNumber.h"
#include "text/Utf8Text.h"

namespace trasor {
namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

void AppendField(std::string& out, const std::string& field, char separator) {
  // The closing '\0' ends the array as a C string, which find_first_of expects here.
  const char specials[] = {separator, '"', '\r', '\n', '\0'};
  if (field.find_first_of(specials) == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"')
      out += '"';
    out += c;
  }
  out += '"';
}

void AppendRow(std::string& out, std::size_t columns, char separator, const auto& fieldOf) {
  for (std::size_t c = 0; c < columns; ++c) {
    if (c > 0)
      out += separator;
    AppendField(out, fieldOf(c), separator);
  }
  out += "\r\n";
}

}  // namespace

std::string CsvTable(const GridView& view, CsvDialect dialect) {
  const bool czech = dialect == CsvDialect::Czech;
  const char separator = czech ? ';' : ',';
  const std::size_t columns = view.ColumnCount();
  std::string out = czech ? kByteOrderMark : "";
  AppendRow(out, columns, separator,
            [&view](std::size_t c) { return ValidUtf8(view.MachineHeader(c)); });
  const std::size_t records = HasNoRecords(view) ? 0 : view.rows.size();
  for (std::size_t r = 0; r < records; ++r) {
    const auto& row = view.rows[r];
    AppendRow(out, columns, separator, [&](std::size_t c) {
      // A row shorter than the header is filled up with empty fields, so every record has the same
      // number of separators.
      if (c >= row.size())
        return std::string();
      if (const auto number = StoredNumberOf(row[c], view.TypeAt(r, c)))
        return czech ? number->commaText : number->pointText;
      return ValidUtf8(row[c]);
    });
  }
  return out;
}

}  // namespace trasor
