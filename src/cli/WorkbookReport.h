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
  std::optional<GridView> view;  // the chosen view for text, TSV and CSV; none when refused
  std::string document;          // JSON: the run document, written out with its line break
};

enum class DocumentLayout { Pretty, OneLine };

// Runs the chain on a planner of its own and the command behind the chosen view; safe to call
// from several threads at once for different workbooks. Never throws: an unexpected failure is a
// report with status 4 and its message.
WorkbookReport PlanWorkbook(const CliOptions& options, const WorkbookInput& input,
                            DocumentLayout layout, const ProgressHook& progress);

}  // namespace trasor::cli
