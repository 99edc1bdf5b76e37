#pragma once

#include <string_view>

namespace trasor {

enum class WorkbookFormat { kXls, kXlsx, kOds, kCsv };

// The format by content, never by file name: an OLE2 compound file is .xls, a zip archive with
// xl/workbook.xml is .xlsx (or .xlsm), a zip archive whose mimetype is an OpenDocument
// spreadsheet is .ods, anything else is taken as separated text. Throws WorkbookError for a zip
// archive that is neither.
WorkbookFormat DetectWorkbookFormat(std::string_view bytes);

bool HasZipSignature(std::string_view bytes);

}  // namespace trasor
