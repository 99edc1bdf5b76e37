#include "cli/ReportPrinter.h"

#include "cli/TableWriter.h"
#include "text/Utf8Text.h"

namespace trasor::cli {
namespace {

constexpr const char* kProgram = "trasor-cli: ";

}  // namespace

GridView WithWorkbookColumn(const GridView& view, const std::string& workbook) {
  GridView joined;
  joined.headers.push_back("SEŠIT");
  joined.headers.insert(joined.headers.end(), view.headers.begin(), view.headers.end());
  for (const auto& row : view.rows) {
    std::vector<std::string> cells{workbook};
    cells.insert(cells.end(), row.begin(), row.end());
    cells.resize(joined.ColumnCount());
    joined.rows.push_back(std::move(cells));
  }
  return joined;
}

ReportPrinter::ReportPrinter(const CliOptions& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err), several_(options.workbooks.size() > 1) {}

void ReportPrinter::Print(const WorkbookReport& report) {
  if (several_ && options_.format == OutputFormat::Text)
    out_ << (first_ ? "" : "\n") << "==> " << TerminalSafe(report.workbook) << " <==\n";
  // Messages and results keep their order also where both streams go to one terminal.
  out_.flush();
  PrintMessages(report);
  if (options_.format == OutputFormat::Json)
    out_ << report.document;
  else
    PrintView(report);
  out_.flush();
  first_ = false;
}

// Messages may quote cells and file names; what they print on a terminal stays text.
void ReportPrinter::PrintMessages(const WorkbookReport& report) {
  const std::string book = several_ ? report.workbook + ": " : "";
  for (const ReportLine& line : report.messages) {
    std::string text;
    switch (line.kind) {
      case ReportLine::Kind::Window:
        text = book + line.text;
        break;
      case ReportLine::Kind::Own:
        text = kProgram + book + line.text;
        break;
      case ReportLine::Kind::OwnNamingBook:
        text = kProgram + line.text;
        break;
    }
    err_ << TerminalSafe(text) << '\n';
  }
}

void ReportPrinter::PrintView(const WorkbookReport& report) {
  if (!report.view)
    return;
  const bool oneTable = several_ && options_.format != OutputFormat::Text;
  if (oneTable) {
    WriteTable(WithWorkbookColumn(*report.view, report.workbook), options_.format, out_,
               tableBegun_ ? HeaderRow::Continued : HeaderRow::Shown);
    tableBegun_ = true;
    return;
  }
  // The summary reads better without its column captions.
  const bool summaryText =
      options_.view == ViewKind::Summary && options_.format == OutputFormat::Text;
  WriteTable(*report.view, options_.format, out_,
             summaryText ? HeaderRow::Hidden : HeaderRow::Shown);
}

}  // namespace trasor::cli
