#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "app/GridView.h"

namespace trasor {

// What the file's document properties say.
struct DocumentProperties {
  std::string title;        // empty: the view's name
  std::time_t created = 0;  // 0: now
  // A second sheet "Tisk" after the view's: the picker list as the printed list has it.
  std::optional<GridView> printSheet = std::nullopt;
};

// A view as an .xlsx workbook of one sheet, named after the view (SheetName). The header row is
// bold and frozen, columns are as wide as their contents (up to a maximum, so a long description
// does not push the rest off the screen), numbers are stored as numbers (StoredNumber: the unit
// goes into the header) and everything else as a text, never as a formula, so product codes with
// leading zeros or blanks stay as they are. Texts with a line break wrap in their cells. Every
// sheet prints on A4 portrait, fitted to the page's width, its header row repeated on each page and
// "strana N z M" in the footer.
// Replaces `path` atomically (AtomicFile); throws ExportError, also for a view that a workbook
// cannot hold (more than 1 048 576 rows or 16 384 columns, a cell over 32 767 characters).
void WriteXlsxFile(const GridView& view, const std::string& path,
                   const DocumentProperties& properties = {});

// A valid sheet name for a view: each of : \ / ? * [ ] becomes "_", control characters and bytes
// that are no UTF-8 become U+FFFD, apostrophes at either end are dropped, the name is cut to the
// 31 characters (UTF-16 units, as Excel counts them) that Excel allows, the reserved "History"
// gets a "_", and an empty name becomes "List1", Czech Excel's first sheet.
std::string SheetName(std::string_view viewName);

}  // namespace trasor
