#include "cli/ReportPrinter.h"

#include "cli/ExitStatus.h"
#include "cli/TableText.h"
#include "export/AtomicFile.h"
#include "export/ViewFile.h"
#include "export/XlsxWorkbook.h"
#include "text/Utf8Text.h"

namespace trasor::cli {
namespace {

constexpr const char* kProgram = "trasor-cli: ";

// Copies the types of one row, where column c of `from` becomes c + columnShift in `to`. The
// target row must already be in place, so both callers append it first.
void CopyCellTypes(const GridView& from, std::size_t fromRow, GridView& to, std::size_t toRow,
                   std::size_t columnShift) {
  for (std::size_t c = 0; c < from.ColumnCount(); ++c) {
    const CellType type = from.TypeAt(fromRow, c);
    // Only a type that differs from the target column's own is stored, so an ordinary cell simply
    // follows its column.
    if (type != to.ColumnType(c + columnShift))
      to.SetCellType(toRow, c + columnShift, type);
  }
}

// The .xlsx names the workbook in its title where the run read one file.
DocumentProperties XlsxProperties(const GridView& view, const CliOptions& options) {
  const bool oneFile =
      options.workbooks.size() == 1 && options.workbooks.front() != kStandardInputName;
  return ViewFileProperties(view, oneFile ? options.workbooks.front() : std::string());
}

}  // namespace

bool GivesFileResult(const WorkbookReport& report) {
  if (report.status == kExitUnreadableWorkbook)
    return false;
  // A run that an error stopped hands on what it computed (the route of a batch whose effort
  // divided by zero) but never the blank table of a route that did not come about, nor the JSON
  // record of its failure in place of a good file.
  if (report.status == kExitError)
    return report.view.has_value() && !HasNoRecords(*report.view);
  return true;
}

GridView WithWorkbookColumn(const GridView& view, const std::string& workbook) {
  GridView joined;
  joined.name = view.name;
  joined.headers.push_back("SEŠIT");
  joined.headers.insert(joined.headers.end(), view.headers.begin(), view.headers.end());
  joined.columnTypes.push_back(kTextCell);
  for (std::size_t c = 0; c < view.ColumnCount(); ++c)
    joined.columnTypes.push_back(view.ColumnType(c));
  // The empty row of an empty list would become a record naming the workbook and nothing else.
  const std::size_t records = HasNoRecords(view) ? 0 : view.rows.size();
  for (std::size_t r = 0; r < records; ++r) {
    std::vector<std::string> cells{workbook};
    cells.insert(cells.end(), view.rows[r].begin(), view.rows[r].end());
    cells.resize(joined.ColumnCount());
    joined.rows.push_back(std::move(cells));
    CopyCellTypes(view, r, joined, r, 1);
  }
  return joined;
}

void AppendRows(GridView& into, const GridView& more) {
  for (std::size_t r = 0; r < more.rows.size(); ++r) {
    into.rows.push_back(more.rows[r]);
    // Rows take the width of `into`, whatever `more` has.
    into.rows.back().resize(into.ColumnCount());
    CopyCellTypes(more, r, into, into.rows.size() - 1, 0);
  }
}

// `out_` may refer to `fileText_`, which is declared before it and so is built first. The printer
// must then stay where it was constructed, and `options` and the streams must outlive it.
ReportPrinter::ReportPrinter(const CliOptions& options, std::ostream& out, std::ostream& err)
    : options_(options),
      out_(options.output.empty() ? out : fileText_),
      err_(err),
      several_(options.workbooks.size() > 1) {}

void ReportPrinter::Print(const WorkbookReport& report) {
  const bool result = options_.output.empty() || GivesFileResult(report);
  if (result && several_ && options_.format == OutputFormat::Text) {
    out_ << (first_ ? "" : "\n") << "==> " << TerminalSafe(report.workbook) << " <==\n";
    first_ = false;
  }
  // Messages and results keep their order also where both streams go to one terminal.
  out_.flush();
  PrintMessages(report);
  if (!result)
    return;
  if (options_.format == OutputFormat::Json) {
    out_ << report.document;
    hasResult_ = hasResult_ || !report.document.empty();
  } else if (options_.format == OutputFormat::Xlsx) {
    CollectView(report);
  } else if (options_.format == OutputFormat::Pdf) {
    if (!report.printedList.empty())
      printedList_ = report.printedList;
  } else {
    PrintView(report);
  }
  out_.flush();
}

// Messages may quote cells and file names; what they print on a terminal stays text.
void ReportPrinter::PrintMessages(const WorkbookReport& report) {
  // Empty for a single workbook, so its messages carry no name.
  const std::string book = several_ ? report.workbook + ": " : "";
  for (const ReportLine& line : report.messages) {
    std::string text;
    switch (line.kind) {
      case ReportLine::Kind::Window:
      case ReportLine::Kind::Note:
        text = book + line.text;
        break;
      case ReportLine::Kind::Own:
        text = kProgram + book + line.text;
        break;
      // Takes no workbook prefix even in a run of several, as the text names the workbook itself.
      case ReportLine::Kind::OwnNamingBook:
        text = kProgram + line.text;
        break;
    }
    // Made terminal-safe as a whole, after joining, so the workbook's name is covered as well as
    // the text.
    err_ << TerminalSafe(text) << '\n';
  }
}

void ReportPrinter::PrintView(const WorkbookReport& report) {
  if (!report.view)
    return;
  hasResult_ = true;
  const bool oneTable = several_ && options_.format != OutputFormat::Text;
  if (oneTable) {
    out_ << TableText(WithWorkbookColumn(*report.view, report.workbook), options_.format,
                      tableBegun_ ? TableHeader::Continued : TableHeader::Shown);
    tableBegun_ = true;
    return;
  }
  // The summary reads better without its column captions.
  const bool summaryText =
      options_.view == ViewKind::Summary && options_.format == OutputFormat::Text;
  out_ << TableText(*report.view, options_.format,
                    summaryText ? TableHeader::Hidden : TableHeader::Shown);
  if (options_.format == OutputFormat::Text)
    out_ << report.viewTrailer;
}

void ReportPrinter::CollectView(const WorkbookReport& report) {
  if (!report.view)
    return;
  hasResult_ = true;
  if (!several_) {
    workbookView_ = *report.view;
    printSheet_ = report.printSheet;
    return;
  }
  const GridView joined = WithWorkbookColumn(*report.view, report.workbook);
  if (!workbookView_) {
    workbookView_ = joined;
    return;
  }
  AppendRows(*workbookView_, joined);
}

bool ReportPrinter::WriteOutputFile() {
  if (options_.output.empty())
    return true;
  switch (options_.format) {
    case OutputFormat::Xlsx:
      if (!workbookView_)
        return false;
      {
        DocumentProperties properties = XlsxProperties(*workbookView_, options_);
        properties.printSheet = printSheet_;
        WriteXlsxFile(*workbookView_, options_.output, properties);
      }
      return true;
    case OutputFormat::Pdf:
      if (printedList_.empty())
        return false;
      ReplaceFile(options_.output, printedList_);
      return true;
    default:
      if (!hasResult_)
        return false;
      ReplaceFile(options_.output, fileText_.str());
      return true;
  }
}

}  // namespace trasor::cli
