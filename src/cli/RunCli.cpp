#include "cli/RunCli.h"

#include <exception>
#include <optional>
#include <variant>

#include "app/PlanRun.h"
#include "app/RunDocument.h"
#include "cli/CliOptions.h"
#include "cli/ExitStatus.h"
#include "cli/ParameterHint.h"
#include "cli/TableWriter.h"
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

void ReportMessages(const PlanRun& run, std::ostream& err) {
  for (const auto& message : run.messages)
    err << message << '\n';
  // The reader's reason names the workbook itself.
  if (run.WorkbookUnreadable() && run.error)
    err << "trasor-cli: " << *run.error << '\n';
  if (run.EndedByError()) {
    if (const auto hint = ParameterHint(run.params))
      err << "trasor-cli: " << *hint << '\n';
  }
}

int Run(const CliOptions& options, std::ostream& out, std::ostream& err) {
  TPlanner planner;
  PlanRun run = RunPlan(planner, options.workbook, options.params, NeedsShortest(options));
  if (options.format == OutputFormat::Json) {
    ReportMessages(run, err);
    RunDocument(run, planner).Write(out);
    return ExitStatusOf(run);
  }
  if (run.WorkbookUnreadable()) {
    ReportMessages(run, err);
    return kExitUnreadableWorkbook;
  }
  std::optional<GridView> view;
  try {
    view = BuildView(options, planner, run);
  } catch (const TrasorError& error) {
    // A malformed address that ended the route command ends the nodes views the same way; the
    // user is told once.
    if (!run.error) {
      run.error = error.what();
      run.messages.emplace_back(error.what());
    }
  }
  ReportMessages(run, err);
  if (view) {
    WriteTable(*view, options.format, out,
               options.view == ViewKind::Summary ? HeaderRow::Hidden : HeaderRow::Shown);
  }
  return ExitStatusOf(run);
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ParsedCommandLine parsed = ParseCommandLine(argc, argv, out, err);
  if (const int* status = std::get_if<int>(&parsed))
    return *status;
  try {
    return Run(std::get<CliOptions>(parsed), out, err);
  } catch (const std::exception& error) {
    err << "trasor-cli: " << error.what() << '\n';
    return kExitError;
  }
}

}  // namespace trasor::cli
