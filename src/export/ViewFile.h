#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/GridView.h"
#include "export/XlsxWorkbook.h"

namespace trasor {

// The file formats of a grid view. JSON is no view format: it is the run document of the
// terminal program.
enum class ViewFileFormat {
  Text,   // .txt: the text view
  Tsv,    // .tsv
  Csv,    // .csv for programs
  CsvCz,  // .csv as Czech spreadsheet programs open it
  Xlsx,   // .xlsx
};

// The format of a file by its name's ending, letter case aside: .txt, .tsv, .xlsx, and .csv in
// `csvDialect` (Csv or CsvCz: which one a .csv is, the caller decides). nullopt for any other
// ending (.json, .pdf, none).
std::optional<ViewFileFormat> ViewFileFormatOf(std::string_view path,
                                               ViewFileFormat csvDialect = ViewFileFormat::Csv);

// The bytes of a view in one of the text formats (every format but Xlsx, which throws
// InternalError).
std::string ViewFileText(const GridView& view, ViewFileFormat format);

// The document properties of a view's file, the same from both front ends: the title is the
// view's name and the file name of the workbook it came from ("Trasa – davka.xlsx"), or the
// view's name alone where no one workbook file is behind it (`workbookPath` empty: several
// workbooks, standard input, nothing imported yet).
DocumentProperties ViewFileProperties(const GridView& view, const std::string& workbookPath);

// Writes a view into a file, replacing it atomically. `properties` matter for Xlsx only. Throws
// ExportError naming the path and the reason.
void WriteViewFile(const GridView& view, const std::string& path, ViewFileFormat format,
                   const DocumentProperties& properties = {});

}  // namespace trasor
