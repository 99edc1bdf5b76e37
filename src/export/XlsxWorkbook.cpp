#include "export/XlsxWorkbook.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "data/NumberText.h"
#include "export/AtomicFile.h"
#include "export/ExportError.h"
#include "export/StoredNumber.h"
#include "export/WholeWorkbook.h"
#include "text/Utf8Text.h"

namespace trasor {
namespace {

constexpr std::size_t kSheetNameUnits = 31;    // Excel's limit, in UTF-16 units
constexpr std::size_t kMaxRows = LXW_ROW_MAX;  // header row included
constexpr std::size_t kMaxColumns = LXW_COL_MAX;
constexpr std::size_t kMaxCellCharacters = 32767;  // Excel's limit for one cell
// Column widths in Excel's units (the width of a digit of the default font).
constexpr double kMinColumnWidth = 4;
constexpr double kMaxColumnWidth = 60;
constexpr double kColumnPadding = 2;
constexpr double kBoldWidening = 1.1;  // a bold caption is wider than the same text plain

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// UTF-16 units of the code point that starts with this byte of valid UTF-8.
std::size_t Utf16Units(char lead) {
  // Bytes from 0xF0 up start the four-byte sequences, code points beyond U+FFFF, which UTF-16
  // stores as a surrogate pair.
  return static_cast<unsigned char>(lead) >= 0xF0 ? 2 : 1;
}

// Cuts in front of the first character that would exceed the limit, so no character is split. With
// 31 units, 30 letters followed by an emoji (2 units) come to 32, and only the 30 letters stay.
// The text must be valid UTF-8, since units are counted from lead bytes alone.
std::string CutToUtf16Units(const std::string& text, std::size_t units) {
  std::size_t used = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i]))
      continue;
    used += Utf16Units(text[i]);
    if (used > units)
      return text.substr(0, i);
  }
  return text;
}

// Lowers only A to Z by hand, so the result depends on no locale and bytes of multi-byte
// characters stay untouched. "HISTORY" and "History" both match.
bool IsReservedSheetName(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower == "history";
}

// Widest line of a cell, in digit widths: terminal columns are close to that for the fonts that
// spreadsheets use (a wide character takes two).
double TextWidth(const std::string& text) {
  std::size_t widest = 0;
  std::size_t start = 0;
  // The <= also measures the empty line after a final line break. For "ab\ncde" start goes 0, 3, 7
  // and the result is 3; 7 is past the size of 6 and ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    widest = std::max(widest, DisplayWidth(std::string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  return static_cast<double>(widest);
}

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw ExportError(CannotWriteMessage(path, reason));
}

std::string CellName(std::size_t row, std::size_t column) {
  return "řádek " + FormatInt(static_cast<long long>(row) + 1) + ", sloupec " +
         FormatInt(static_cast<long long>(column) + 1);
}

// Has to pass before SheetWriter runs, whose casts to lxw_col_t rely on the column limit.
void CheckFits(const GridView& view, const std::string& path) {
  if (view.RowCount() > kMaxRows)
    Fail(path, "tabulka má víc řádků, než list .xlsx unese (1 048 576)");
  if (view.ColumnCount() > kMaxColumns)
    Fail(path, "tabulka má víc sloupců, než list .xlsx unese (16 384)");
}

void CheckText(const std::string& text, std::size_t row, std::size_t column,
               const std::string& path) {
  // A UTF-8 text never has more characters than bytes, so the cheap byte size spares nearly every
  // cell the counting.
  if (text.size() > kMaxCellCharacters && CodePointCount(text) > kMaxCellCharacters)
    Fail(path, "buňka (" + CellName(row, column) + ") je delší, než .xlsx unese (32 767 znaků)");
}

// Covers the ways out of WriteWorkbook before workbook_close, such as an exception from a cell
// that is too long.
struct WorkbookDeleter {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookDeleter>;

class SheetWriter {
 public:
  // The formats belong to the workbook, which frees them, so the writer must not be used after the
  // workbook is closed.
  SheetWriter(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& path)
      : sheet_(sheet), path_(path) {
    bold_ = workbook_add_format(workbook);
    format_set_bold(bold_);
    wrapped_ = workbook_add_format(workbook);
    format_set_text_wrap(wrapped_);
    format_set_align(wrapped_, LXW_ALIGN_VERTICAL_TOP);
  }

  void Write(const GridView& view) {
    widths_.assign(view.ColumnCount(), 0);
    for (std::size_t c = 0; c < view.ColumnCount(); ++c) {
      const std::string header = ValidUtf8(view.MachineHeader(c));
      widths_[c] = TextWidth(header) * kBoldWidening;
      WriteText(0, c, header, bold_);
    }
    const std::size_t records = HasNoRecords(view) ? 0 : view.rows.size();
    for (std::size_t r = 0; r < records; ++r) {
      const auto& row = view.rows[r];
      for (std::size_t c = 0; c < row.size() && c < view.ColumnCount(); ++c)
        WriteCell(r + 1, c, row[c], view.TypeAt(r, c));
    }
    worksheet_freeze_panes(sheet_, 1, 0);
    SetUpPrinting();
    for (std::size_t c = 0; c < widths_.size(); ++c) {
      const double width =
          std::clamp(widths_[c] + kColumnPadding, kMinColumnWidth, kMaxColumnWidth);
      Check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 width, nullptr));
    }
  }

 private:
  void WriteCell(std::size_t row, std::size_t column, const std::string& cell, CellType type) {
    if (cell.empty())
      return;
    // What StoredNumberOf does not accept as a number for this column type falls through and is
    // written as text.
    if (const auto number = StoredNumberOf(cell, type)) {
      widths_[column] = std::max(widths_[column], static_cast<double>(number->pointText.size()));
      Check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row),
                                   static_cast<lxw_col_t>(column), number->value, nullptr));
      return;
    }
    const std::string text = ValidUtf8(cell);
    widths_[column] = std::max(widths_[column], TextWidth(text));
    // Excel shows a line break inside a cell as a new line only when the cell has the wrap format.
    WriteText(row, column, text, text.find('\n') != std::string::npos ? wrapped_ : nullptr);
  }

  void WriteText(std::size_t row, std::size_t column, const std::string& text, lxw_format* format) {
    // An empty header still goes on, because it comes with the bold format.
    if (text.empty() && format == nullptr)
      return;
    CheckText(text, row, column, path_);
    Check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), text.c_str(), format));
  }

  void SetUpPrinting() {
    constexpr uint8_t kA4 = 9;
    worksheet_set_paper(sheet_, kA4);
    worksheet_set_portrait(sheet_);
    Check(worksheet_repeat_rows(sheet_, 0, 0));
    worksheet_fit_to_pages(sheet_, 1, 0);  // the width on one page, as many pages down as it takes
    Check(worksheet_set_footer(sheet_, "&Cstrana &P z &N"));
  }

  void Check(lxw_error error) const {
    if (error != LXW_NO_ERROR)
      Fail(path_, lxw_strerror(error));
  }

  lxw_worksheet* sheet_;
  // A reference, so the caller's string must outlive the writer.
  const std::string& path_;
  lxw_format* bold_ = nullptr;
  lxw_format* wrapped_ = nullptr;
  std::vector<double> widths_;
};

// libxlsxwriter reports why a workbook could not be written only as its own code; what the
// system said is left in errno by the write or open that failed. The system's reason is the one
// a user can act on (a full disk, a file-size limit, a permission), so it comes first.
std::string CloseFailure(lxw_error error, int errorNumber) {
  if (const char* reason = CzechSystemReason(errorNumber))
    return reason;
  switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
      return "soubor nelze vytvořit";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
      return "nelze použít dočasné soubory (je v dočasné složce místo?)";
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return "nedostatek paměti";
    default:
      return "zápis sešitu selhal (chyba knihovny libxlsxwriter " + FormatInt(error) + ")";
  }
}

// libxlsxwriter prints a line of its own to standard error for every failure on the way
// ("[ERROR][./src/packager.c:1541]: ..."), in English and also under --quiet; the exception
// says it in Czech. Standard error is sent to /dev/null while the library works. Nothing else
// writes there meanwhile: the terminal program writes its .xlsx once planning is over, the
// window on its own thread.
class LibraryLinesMuted {
 public:
  LibraryLinesMuted() {
    if (::fcntl(STDERR_FILENO, F_GETFD) == -1)
      return;  // closed: there is nothing to keep clean
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
      return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0)
      ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
  LibraryLinesMuted(const LibraryLinesMuted&) = delete;
  LibraryLinesMuted& operator=(const LibraryLinesMuted&) = delete;
  ~LibraryLinesMuted() {
    if (saved_ < 0)
      return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_ = -1;
};

// Returns errno as the close left it.
int WriteWorkbook(const GridView& view, const std::string& temporaryPath, const std::string& path,
                  const DocumentProperties& properties, WorkingFiles where) {
  WorkbookHandle workbook(NewWorkbook(temporaryPath, where));
  if (!workbook)
    Fail(path, "nedostatek paměti");
  const std::string sheetName = SheetName(view.name);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.c_str());
  if (sheet == nullptr)
    Fail(path, "list nelze založit");
  SheetWriter(workbook.get(), sheet, path).Write(view);
  if (properties.printSheet) {
    lxw_worksheet* print = workbook_add_worksheet(workbook.get(), "Tisk");
    if (print == nullptr)
      Fail(path, "list nelze založit");
    SheetWriter(workbook.get(), print, path).Write(*properties.printSheet);
  }

  std::string title = ValidUtf8(properties.title.empty() ? view.name : properties.title);
  std::string application = "TRASOR";
  lxw_doc_properties documentProperties{};
  documentProperties.title = title.data();
  documentProperties.comments = application.data();
  documentProperties.created = properties.created;
  if (workbook_set_properties(workbook.get(), &documentProperties) != LXW_NO_ERROR)
    Fail(path, "vlastnosti dokumentu nelze nastavit");

  // workbook_close writes the file and frees the workbook whatever it returns.
  errno = 0;
  const lxw_error closed = workbook_close(workbook.release());
  const int errorNumber = errno;
  if (closed != LXW_NO_ERROR)
    Fail(path, CloseFailure(closed, errorNumber));
  return errorNumber;
}

}  // namespace

// The order of the steps matters. TerminalSafe comes first because the cut needs valid UTF-8.
// Apostrophes go after the cut, which can bring one to the end, and before the reserved name is
// tested, so that "'History'" ends as "History_". The added "_" cannot break the limit, as that
// name has 8 characters. The test for an empty name comes last, since a name of apostrophes alone
// is empty only by then.
std::string SheetName(std::string_view viewName) {
  std::string name = TerminalSafe(viewName);
  for (char& c : name) {
    if (c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']')
      c = '_';
  }
  name = CutToUtf16Units(name, kSheetNameUnits);
  while (!name.empty() && name.front() == '\'')
    name.erase(name.begin());
  while (!name.empty() && name.back() == '\'')
    name.pop_back();
  if (IsReservedSheetName(name))
    name += '_';
  return name.empty() ? std::string("List1") : name;
}

void WriteXlsxFile(const GridView& view, const std::string& path,
                   const DocumentProperties& properties) {
  CheckFits(view, path);
  if (properties.printSheet)
    CheckFits(*properties.printSheet, path);
  ReplaceFileWith(path, [&](const std::string& temporaryPath) {
    const LibraryLinesMuted muted;
    WriteWorkbookWhole(temporaryPath, path, [&](WorkingFiles where) {
      return WriteWorkbook(view, temporaryPath, path, properties, where);
    });
  });
}

}  // namespace trasor
