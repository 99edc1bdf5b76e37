#include "cli/WorkbookReport.h"

#include <exception>
#include <sstream>

#include "app/RowNoteText.h"
#include "app/RunDocument.h"
#include "cli/ExitStatus.h"
#include "cli/ParameterHint.h"
#include "cli/PickerListOutput.h"
#include "cli/PictureOutput.h"
#include "cli/ViewCommands.h"
#include "data/Errors.h"

namespace trasor::cli {
namespace {

bool NeedsShortest(const CliOptions& o) {
  return o.format == OutputFormat::Json || o.view == ViewKind::Summary ||
         o.view == ViewKind::Shortest ||
         (o.view == ViewKind::Picker && o.pickerOrder == PickerOrder::Shortest) ||
         (!o.picture.empty() && o.pictureShortest);
}

int ExitStatusOf(const PlanRun& run) {
  if (run.WorkbookUnreadable())
    return kExitUnreadableWorkbook;
  if (run.EndedByError())
    return kExitError;
  if (run.RowsRefused())
    return kExitRefusedRows;
  return kExitOk;
}

// The import's message, the batch check's notes on what it read, then the rest in order.
std::vector<ReportLine> MessagesOf(const PlanRun& run,
                                   const std::vector<std::string>& ownAfterwards) {
  std::vector<ReportLine> lines;
  for (std::size_t i = 0; i < run.messages.size(); ++i) {
    const std::string& message = run.messages[i];
    lines.push_back(
        {IsChainNote(message) ? ReportLine::Kind::Own : ReportLine::Kind::Window, message});
    if (i == 0) {
      for (const RowNote& note : run.notes)
        lines.push_back({ReportLine::Kind::Note, NoteLine(note)});
    }
  }
  if (run.WorkbookUnreadable() && run.error)
    lines.push_back({ReportLine::Kind::OwnNamingBook, *run.error});
  if (run.EndedByError()) {
    if (const auto hint = ParameterHint(run.params))
      lines.push_back({ReportLine::Kind::Own, *hint});
  }
  for (const std::string& own : ownAfterwards)
    lines.push_back({ReportLine::Kind::Own, own});
  return lines;
}

std::string Written(const JsonValue& document, DocumentLayout layout) {
  std::ostringstream text;
  if (layout == DocumentLayout::OneLine)
    document.WriteLine(text);
  else
    document.Write(text);
  return text.str();
}

// --picture: the map of whatever the run got to, once its workbook was read.
std::optional<std::string> Picture(const CliOptions& options, const TPlanner& planner,
                                   const PlanRun& run, WorkbookReport& report,
                                   std::vector<std::string>& failures) {
  if (options.picture.empty() || run.WorkbookUnreadable())
    return std::nullopt;
  try {
    WritePicture(options.picture, planner, run, options.pictureShortest);
    return options.picture;
  } catch (const TrasorError& error) {
    failures.emplace_back(error.what());
    report.outputFailed = true;
    return std::nullopt;
  }
}

WorkbookReport Plan(const CliOptions& options, const WorkbookInput& input, DocumentLayout layout,
                    const ProgressHook& progress) {
  WorkbookReport report;
  report.workbook = input.name;
  TPlanner planner;
  PlanRun run = RunPlan(planner, input, options.params, NeedsShortest(options), progress,
                        options.shortestEffort);
  std::vector<std::string> failures;
  if (options.format != OutputFormat::Json && !run.WorkbookUnreadable()) {
    try {
      report.view = BuildView(options, planner, run);
    } catch (const TrasorError& error) {
      // A malformed address that ended the route command ends the nodes views the same way; the
      // user is told once.
      if (!run.error) {
        run.error = error.what();
        run.messages.emplace_back(error.what());
      }
    }
  }
  if (options.format == OutputFormat::Pdf && report.view) {
    try {
      report.printedList = PickerListPdfOf(options, planner, run);
    } catch (const TrasorError& error) {
      failures.emplace_back(error.what());
      report.outputFailed = true;
    }
  }
  if (options.format == OutputFormat::Xlsx && options.view == ViewKind::Picker && report.view) {
    if (const std::optional<PickerList> list = PickerListOf(options, planner, run))
      report.printSheet = PrintedListView(list->sheet);
  }
  const std::optional<std::string> picture = Picture(options, planner, run, report, failures);
  if (options.format == OutputFormat::Json)
    report.document = Written(RunDocument(run, planner, picture), layout);
  report.messages = MessagesOf(run, failures);
  report.status = ExitStatusOf(run);
  return report;
}

}  // namespace

WorkbookReport PlanWorkbook(const CliOptions& options, const WorkbookInput& input,
                            DocumentLayout layout, const ProgressHook& progress) {
  try {
    return Plan(options, input, layout, progress);
  } catch (const std::exception& error) {
    WorkbookReport report;
    report.workbook = input.name;
    report.status = kExitError;
    report.messages.push_back({ReportLine::Kind::Own, error.what()});
    if (options.format == OutputFormat::Json)
      report.document = Written(ErrorDocument(error.what(), input.name), layout);
    return report;
  }
}

}  // namespace trasor::cli
