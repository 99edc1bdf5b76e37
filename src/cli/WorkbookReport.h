#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/GridView.h"
#include "app/PlanRun.h"
#include "cli/CliOptions.h"
#include "data/ProgressHook.h"

namespace trasor::cli {

// One line for standard error.
struct ReportLine {
  enum class Kind {
    Window,         // a message the window would show, as it stands
    Note,           // a note of the batch check ("řádek 4: 08-0x-01c — …"), as it stands
    Own,            // trasor-cli's own, printed after "trasor-cli: "
    OwnNamingBook,  // our own that names the workbook already (the reader's reason)
  };
  Kind kind = Kind::Window;
  std::string text;
};

// What planning one workbook leaves for printing.
struct WorkbookReport {
  std::string workbook;  // as given on the command line
  int status = 0;        // ExitStatus.h
  std::vector<ReportLine> messages;
  std::optional<GridView> view;        // the chosen view for the table formats; none when refused
  std::string viewTrailer;             // text format: printed under the view (a day's summary)
  std::string document;                // JSON: the run document, written out with its line break
  std::string printedList;             // --output FILE.pdf: the PDF bytes; empty when there is none
  std::optional<GridView> printSheet;  // --view picker into .xlsx: its sheet "Tisk"
  // A file of this workbook (--picture) could not be written: the run ends with exit status 1
  // whatever was planned, as when the results cannot be written.
  bool outputFailed = false;
};

enum class DocumentLayout { Pretty, OneLine };

// Runs the chain on a planner of its own, the command behind the chosen view, and writes the
// map (--picture) and makes the printed list (--output FILE.pdf) where asked; safe to call from
// several threads at once for different workbooks. Never throws: an unexpected failure is a
// report with status 4 and its message.
WorkbookReport PlanWorkbook(const CliOptions& options, const WorkbookInput& input,
                            DocumentLayout layout, const ProgressHook& progress);

}  // namespace trasor::cli
