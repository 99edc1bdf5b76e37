/*
 * Turns order lines into a one-sheet .xlsx through two nested callbacks. ReplaceFileWith supplies
 * the temporary file and the final rename, WriteWorkbookWhole runs the writer and reads the result
 * back, and Write fills and closes the workbook. Because Write may run twice for one call, it
 * builds a new workbook from the lines each time and keeps nothing between runs.
 */
#include "export/BatchWorkbookFile.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>

#include "data/NumberText.h"
#include "data/RowRules.h"
#include "export/AtomicFile.h"
#include "export/ExportError.h"
#include "export/WholeWorkbook.h"

namespace trasor {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw ExportError(CannotWriteMessage(path, reason));
}

// At most 15 digits, which a double holds exactly. "12" and "0" pass; "", "007" and "-3" do not
// and stay texts, so no digit is lost.
bool WholeNumberText(const std::string& text) {
  return !text.empty() && text.size() < 16 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         (text.size() == 1 || text.front() != '0');
}

// Returns errno as the close left it.
int Write(const CellTable& lines, const std::string& temporaryPath, const std::string& path,
          WorkingFiles where) {
  lxw_workbook* workbook = NewWorkbook(temporaryPath, where);
  if (workbook == nullptr)
    Fail(path, "nedostatek paměti");
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Dávka");
  lxw_error error = sheet == nullptr ? LXW_ERROR_MEMORY_MALLOC_FAILED : LXW_NO_ERROR;
  for (std::size_t r = 0; r < lines.size() && error == LXW_NO_ERROR; ++r) {
    const auto row = static_cast<lxw_row_t>(r);
    for (std::size_t c = 0; c < lines[r].size() && c < kBatchColumnCount; ++c) {
      const std::string& cell = lines[r][c];
      const auto column = static_cast<lxw_col_t>(c);
      if (cell.empty())
        continue;
      error = c == kPiecesColumn && WholeNumberText(cell)
                  ? worksheet_write_number(sheet, row, column, static_cast<double>(ParseInt(cell)),
                                           nullptr)
                  : worksheet_write_string(sheet, row, column, cell.c_str(), nullptr);
      if (error != LXW_NO_ERROR)
        break;
    }
  }
  // Cleared so that the value read after the close cannot be left over from an earlier call.
  errno = 0;
  // Closed even after a cell has failed, since the close also frees the workbook; the cell's error
  // is then reported first.
  const lxw_error closed = workbook_close(workbook);
  const int errorNumber = errno;
  if (error != LXW_NO_ERROR)
    Fail(path, lxw_strerror(error));
  if (closed != LXW_NO_ERROR)
    Fail(path, lxw_strerror(closed));
  return errorNumber;
}

}  // namespace

void WriteBatchWorkbookFile(const CellTable& lines, const std::string& path) {
  ReplaceFileWith(path, [&](const std::string& temporaryPath) {
    WriteWorkbookWhole(temporaryPath, path, [&](WorkingFiles where) {
      return Write(lines, temporaryPath, path, where);
    });
  });
}

}  // namespace trasor
