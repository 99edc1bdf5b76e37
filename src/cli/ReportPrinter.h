#pragma once

#include <ostream>
#include <string>

#include "cli/CliOptions.h"
#include "cli/WorkbookReport.h"

namespace trasor::cli {

// Prints the reports of one run in the order of their workbooks: messages to `err`, results to
// `out`. With several workbooks, each text view is headed by "==> WORKBOOK <==" (as head(1) heads
// files), TSV and CSV make one table whose first column SEŠIT names the workbook of each row,
// JSON writes one document per line; every message then begins with the workbook's name.
class ReportPrinter {
 public:
  ReportPrinter(const CliOptions& options, std::ostream& out, std::ostream& err);

  void Print(const WorkbookReport& report);

 private:
  void PrintMessages(const WorkbookReport& report);
  void PrintView(const WorkbookReport& report);

  const CliOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  bool several_;
  bool first_ = true;
  bool tableBegun_ = false;  // TSV and CSV of several workbooks: the header row is out
};

// The view with a first column SEŠIT that holds `workbook` on every row.
GridView WithWorkbookColumn(const GridView& view, const std::string& workbook);

}  // namespace trasor::cli
