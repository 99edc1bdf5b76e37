#include "cli/TableText.h"

#include "data/Errors.h"
#include "export/CsvTable.h"
#include "export/TextTable.h"
#include "export/TsvTable.h"

namespace trasor::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Written(const GridView& view, OutputFormat format, TableHeader header) {
  switch (format) {
    case OutputFormat::Text:
      return TextTable(view, header == TableHeader::Shown ? TextHeader::Shown : TextHeader::Hidden);
    case OutputFormat::Tsv:
      return TsvTable(view);
    case OutputFormat::Csv:
      return CsvTable(view, CsvDialect::Programs);
    case OutputFormat::CsvCz:
      return CsvTable(view, CsvDialect::Czech);
    case OutputFormat::Json:
    case OutputFormat::Xlsx:
    case OutputFormat::Pdf:
      break;
  }
  throw InternalError("a grid view has no text table in this format");
}

// The header row is the first line: its captions are the program's own and never hold a line
// break, so the first LF ends it in every format.
std::string WithoutHeaderRow(std::string table) {
  if (std::string_view(table).starts_with(kByteOrderMark))
    table.erase(0, kByteOrderMark.size());
  const auto end = table.find('\n');
  table.erase(0, end == std::string::npos ? table.size() : end + 1);
  return table;
}

}  // namespace

std::string TableText(const GridView& view, OutputFormat format, TableHeader header) {
  std::string table = Written(view, format, header);
  if (header == TableHeader::Continued && format != OutputFormat::Text)
    return WithoutHeaderRow(std::move(table));
  return table;
}

}  // namespace trasor::cli
