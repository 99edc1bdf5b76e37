/*
 * Picks a view's file format from the path's ending and writes the view in it. Text formats are
 * built as one string by ViewFileText and handed to ReplaceFile, while Xlsx goes to WriteXlsxFile,
 * the one branch that uses the document properties.
 */
#include "export/ViewFile.h"

#include <algorithm>
#include <filesystem>

#include "data/Errors.h"
#include "export/AtomicFile.h"
#include "export/CsvTable.h"
#include "export/TextTable.h"
#include "export/TsvTable.h"

namespace trasor {
namespace {

// Folds ASCII letters alone, so the locale plays no part. The length check comes first because the
// comparison steps back from the end of the text by the ending's length.
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size())
    return false;
  return std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                    [](char a, char b) {
                      const auto lower = [](char c) {
                        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                      };
                      return lower(a) == lower(b);
                    });
}

}  // namespace

std::optional<ViewFileFormat> ViewFileFormatOf(std::string_view path, ViewFileFormat csvDialect) {
  if (EndsWithIgnoringCase(path, ".txt"))
    return ViewFileFormat::Text;
  if (EndsWithIgnoringCase(path, ".tsv"))
    return ViewFileFormat::Tsv;
  if (EndsWithIgnoringCase(path, ".xlsx"))
    return ViewFileFormat::Xlsx;
  // Any argument but CsvCz gives Csv, even one that is no CSV dialect.
  if (EndsWithIgnoringCase(path, ".csv"))
    return csvDialect == ViewFileFormat::CsvCz ? ViewFileFormat::CsvCz : ViewFileFormat::Csv;
  return std::nullopt;
}

std::string ViewFileText(const GridView& view, ViewFileFormat format) {
  switch (format) {
    case ViewFileFormat::Text:
      return TextTable(view);
    case ViewFileFormat::Tsv:
      return TsvTable(view);
    case ViewFileFormat::Csv:
      return CsvTable(view, CsvDialect::Programs);
    case ViewFileFormat::CsvCz:
      return CsvTable(view, CsvDialect::Czech);
    case ViewFileFormat::Xlsx:
      break;
  }
  throw InternalError("an .xlsx workbook is no text");
}

DocumentProperties ViewFileProperties(const GridView& view, const std::string& workbookPath) {
  DocumentProperties properties;
  properties.title = view.name;
  const std::string file = std::filesystem::path(workbookPath).filename().string();
  // The dash appears only between two names: "Trasa" with "/data/davka.xlsx" gives "Trasa –
  // davka.xlsx", an empty view name gives "davka.xlsx".
  if (!file.empty())
    properties.title += (properties.title.empty() ? "" : " – ") + file;
  return properties;
}

void WriteViewFile(const GridView& view, const std::string& path, ViewFileFormat format,
                   const DocumentProperties& properties) {
  if (format == ViewFileFormat::Xlsx) {
    WriteXlsxFile(view, path, properties);
    return;
  }
  // The text is complete before ReplaceFile starts, so an exception while building it leaves the
  // target untouched.
  ReplaceFile(path, ViewFileText(view, format));
}

}  // namespace trasor
