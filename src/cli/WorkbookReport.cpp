#include "cli/WorkbookReport.h"

#include <exception>
#include <sstream>

#include "app/RunDocument.h"
#include "cli/ExitStatus.h"
#include "cli/ParameterHint.h"
#include "cli/ViewCommands.h"
#include "data/Errors.h"

namespace trasor::cli {
namespace {

bool NeedsShortest(const CliOptions& o) {
  return o.format == OutputFormat::Json || o.view == ViewKind::Summary ||
         o.view == ViewKind::Shortest ||
         (o.view == ViewKind::Picker && o.pickerOrder == PickerOrder::Shortest);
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

std::vector<ReportLine> MessagesOf(const PlanRun& run) {
  std::vector<ReportLine> lines;
  for (const auto& message : run.messages) {
    lines.push_back(
        {IsChainNote(message) ? ReportLine::Kind::Own : ReportLine::Kind::Window, message});
  }
  if (run.WorkbookUnreadable() && run.error)
    lines.push_back({ReportLine::Kind::OwnNamingBook, *run.error});
  if (run.EndedByError()) {
    if (const auto hint = ParameterHint(run.params))
      lines.push_back({ReportLine::Kind::Own, *hint});
  }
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

WorkbookReport Plan(const CliOptions& options, const WorkbookInput& input, DocumentLayout layout,
                    const ProgressHook& progress) {
  WorkbookReport report;
  report.workbook = input.name;
  TPlanner planner;
  PlanRun run = RunPlan(planner, input, options.params, NeedsShortest(options), progress);
  if (options.format == OutputFormat::Json) {
    report.document = Written(RunDocument(run, planner), layout);
  } else if (!run.WorkbookUnreadable()) {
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
  report.messages = MessagesOf(run);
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
