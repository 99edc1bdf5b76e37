/*
 * Turns a workbook into cells and facts with the reader that its content calls for. The path entry
 * loads the file, handles .xls itself to save memory, hands the rest to the in-memory entry and
 * puts the path into the error text. The two cells-only functions run the same route and drop the
 * facts.
 */
#include "workbook/ReadWorkbook.h"

#include <vector>

#include "workbook/CompoundFile.h"
#include "workbook/CsvReader.h"
#include "workbook/OdsReader.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookFile.h"
#include "workbook/WorkbookFormat.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/XlsReader.h"
#include "workbook/XlsxReader.h"

namespace trasor {

ReadResult ReadWorkbookBytesWithFacts(std::string_view bytes, const ReadOptions& options) {
  if (bytes.empty())
    throw WorkbookError("soubor je prázdný");
  if (bytes.size() > workbook_limits::kMaxFileBytes)
    throw WorkbookError("sešit je příliš velký (přes 256 MiB)");
  switch (DetectWorkbookFormat(bytes)) {
    case WorkbookFormat::kXls:
      return ReadXlsBytes(bytes);
    case WorkbookFormat::kXlsx:
      return ReadXlsxBytes(bytes);
    case WorkbookFormat::kOds:
      return ReadOdsBytes(bytes);
    case WorkbookFormat::kCsv:
      break;
  }
  // Separated text is what remains when no other format is recognised; its facts stay empty.
  return {ReadCsvBytes(bytes, options.csvEncoding), {}};
}

ReadResult ReadWorkbookWithFacts(const std::string& path, const ReadOptions& options) {
  try {
    std::string bytes = ReadWorkbookFile(path);
    // Empty bytes skip detection here, so that the in-memory entry reports them as an empty file.
    if (!bytes.empty() && DetectWorkbookFormat(bytes) == WorkbookFormat::kXls) {
      // The workbook stream is a copy: free the file before its records make the table.
      std::vector<unsigned char> stream;
      {
        // The inner scope ends this object before the bytes it was built from are freed.
        const CompoundFile file(bytes);
        stream = ReadXlsWorkbookStream(file);
      }
      // Swapping with a temporary gives the memory back; clear() may keep the capacity.
      std::string().swap(bytes);
      return ReadXlsWorkbookRecords(stream);
    }
    return ReadWorkbookBytesWithFacts(bytes, options);
  } catch (const WorkbookError& error) {
    throw WorkbookError("Sešit „" + path + "“ nelze přečíst: " + error.what());
  }
}

CellTable ReadWorkbook(const std::string& path, const ReadOptions& options) {
  return ReadWorkbookWithFacts(path, options).cells;
}

CellTable ReadWorkbookBytes(std::string_view bytes, const ReadOptions& options) {
  return ReadWorkbookBytesWithFacts(bytes, options).cells;
}

}  // namespace trasor
