#pragma once

#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/CliOptions.h"
#include "cli/WorkbookReport.h"

namespace trasor::cli {

// Prints the reports of one run in the order of their workbooks: messages to `err`, results to
// `out`, or with --output FILE into that file once every report is in. With several workbooks,
// each text view is headed by "==> WORKBOOK <==" (as head(1) heads files), TSV, CSV and .xlsx
// make one table whose first column SEŠIT names the workbook of each row, JSON writes one
// document per line; every message then begins with the workbook's name.
class ReportPrinter {
 public:
  ReportPrinter(const CliOptions& options, std::ostream& out, std::ostream& err);

  void Print(const WorkbookReport& report);

  // With --output FILE: replaces the file atomically with what the reports gave (GivesFileResult).
  // A run in which no workbook gave a result leaves the file untouched and returns false. Throws
  // ExportError when the file cannot be written; the old file then stays as it was. Without
  // --output: nothing to do, true.
  bool WriteOutputFile();

 private:
  void PrintMessages(const WorkbookReport& report);
  void PrintView(const WorkbookReport& report);
  void CollectView(const WorkbookReport& report);

  const CliOptions& options_;
  std::ostringstream fileText_;  // --output FILE in a text format: what goes into it
  std::ostream& out_;            // standard output, or fileText_
  std::ostream& err_;
  bool several_;
  bool first_ = true;
  bool tableBegun_ = false;               // TSV and CSV of several workbooks: the header row is out
  bool hasResult_ = false;                // some workbook gave a view or a document
  std::optional<GridView> workbookView_;  // .xlsx: the views gathered into one sheet
  std::string printedList_;               // PDF: the printed picker list
  std::optional<GridView> printSheet_;    // .xlsx of one workbook's picker view: "Tisk"
};

// Whether the report goes into an --output FILE: not when its workbook could not be read, nor when
// an error ended its run before the chosen view got a row. The file would otherwise be replaced
// by a failure (an empty table, the error document) and the result it held would be lost; the
// messages tell what went wrong, and standard output, where nothing is lost, still gets the
// report as it stands.
bool GivesFileResult(const WorkbookReport& report);

// The view with a first column SEŠIT that holds `workbook` on every row; the types of the cells
// move with them.
GridView WithWorkbookColumn(const GridView& view, const std::string& workbook);

// Appends the rows of `more` (with their cell types) to `into`, whose columns they share.
void AppendRows(GridView& into, const GridView& more);

}  // namespace trasor::cli
