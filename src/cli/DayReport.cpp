#include "cli/DayReport.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "app/DayDocument.h"
#include "app/RowNoteText.h"
#include "app/RunDocument.h"
#include "app/ToursView.h"
#include "cli/ExitStatus.h"
#include "cli/ParameterHint.h"
#include "cli/PickerListOutput.h"
#include "data/Errors.h"
#include "data/NumberText.h"
#include "export/AtomicFile.h"
#include "export/BatchWorkbookFile.h"
#include "export/ExportError.h"
#include "export/ViewFile.h"

namespace trasor::cli {
namespace {

std::string Written(const JsonValue& document, DocumentLayout layout) {
  std::ostringstream text;
  if (layout == DocumentLayout::OneLine)
    document.WriteLine(text);
  else
    document.Write(text);
  return text.str();
}

int ExitStatusOf(const DayRun& run) {
  if (run.WorkbookUnreadable())
    return kExitUnreadableWorkbook;
  if (run.EndedByError())
    return kExitError;
  if (run.RowsRefused())
    return kExitRefusedRows;
  return kExitOk;
}

std::vector<ReportLine> MessagesOf(const DayRun& run) {
  std::vector<ReportLine> lines;
  for (std::size_t i = 0; i < run.messages.size(); ++i) {
    lines.push_back({ReportLine::Kind::Window, run.messages[i]});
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
  return lines;
}

std::string Numbered(const char* stem, std::size_t tour, const char* extension) {
  char name[64];
  std::snprintf(name, sizeof name, "%s-%02zu.%s", stem, tour + 1, extension);
  return name;
}

// tour-NN.xlsx and tour-NN.pdf per tour, and the tours table as tours.xlsx and tours.csv.
void WriteToursFolder(const CliOptions& options, const DayRun& run) {
  const std::filesystem::path folder(options.toursDir);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    throw ExportError(CannotWriteMessage(options.toursDir, error.value()));
  CliOptions printed = options;
  printed.caps = {};
  printed.tour = 0;
  printed.view = ViewKind::Picker;
  printed.pickerOrder = PickerOrder::Shortest;
  printed.roundTrip = true;
  for (std::size_t t = 0; t < run.plan->tours.size(); ++t) {
    const CellTable cells = TourCells(run, t);
    WriteBatchWorkbookFile(cells, (folder / Numbered("tour", t, "xlsx")).string());
    TPlanner planner;
    const PlanRun tour =
        RunPlan(planner, TourInput(run, t), options.params, true, {}, options.shortestEffort);
    ReplaceFile((folder / Numbered("tour", t, "pdf")).string(),
                PickerListPdfOf(printed, planner, tour));
  }
  const GridView view = ToursView(run);
  WriteViewFile(view, (folder / "tours.xlsx").string(), ViewFileFormat::Xlsx);
  WriteViewFile(view, (folder / "tours.csv").string(), ViewFileFormat::Csv);
}

DaySplitSettings SettingsOf(const CliOptions& options, const ProgressHook& progress) {
  DaySplitSettings settings;
  settings.caps = options.caps;
  settings.effort = options.toursEffort;
  settings.shortestEffort = options.shortestEffort;
  settings.jobs = options.jobs;
  settings.progress = &progress;
  return settings;
}

}  // namespace

WorkbookReport PlanDay(const CliOptions& options, const WorkbookInput& input, DocumentLayout layout,
                       const ProgressHook& progress) {
  WorkbookReport report;
  report.workbook = input.name;
  try {
    const DayRun run = RunDay(input, options.params, SettingsOf(options, progress));
    report.messages = MessagesOf(run);
    report.status = ExitStatusOf(run);
    if (!run.plan) {
      if (options.format == OutputFormat::Json)
        report.document = Written(DayDocument(run), layout);
      return report;
    }
    if (options.tour > 0) {
      const std::size_t count = run.plan->tours.size();
      if (static_cast<std::size_t>(options.tour) > count) {
        const std::string message = "--tour " + FormatInt(options.tour) + ": den má jen " +
                                    FormatInt(static_cast<long long>(count)) + " tras";
        report.messages.push_back({ReportLine::Kind::Own, message});
        report.status = kExitUsage;
        if (options.format == OutputFormat::Json) {
          DayRun refused = run;
          refused.error = message;
          refused.messages.push_back(message);
          report.document = Written(DayDocument(refused), layout);
        }
        return report;
      }
      CliOptions one = options;
      one.caps = {};
      one.tour = 0;
      WorkbookReport tour = PlanWorkbook(
          one, TourInput(run, static_cast<std::size_t>(options.tour - 1)), layout, progress);
      // The day's import and notes come first; the tour's own import says nothing new.
      if (!tour.messages.empty())
        tour.messages.erase(tour.messages.begin());
      tour.messages.insert(tour.messages.begin(), report.messages.begin(), report.messages.end());
      tour.status = std::max(tour.status, report.status);
      return tour;
    }
    if (!options.toursDir.empty()) {
      try {
        WriteToursFolder(options, run);
      } catch (const TrasorError& error) {
        report.messages.push_back({ReportLine::Kind::Own, error.what()});
        report.outputFailed = true;
      }
    }
    if (options.format == OutputFormat::Json) {
      report.document = Written(DayDocument(run), layout);
    } else {
      report.view = ToursView(run);
      report.viewTrailer = ToursSummaryText(run);
    }
  } catch (const std::exception& error) {
    report.status = kExitError;
    report.messages.push_back({ReportLine::Kind::Own, error.what()});
    if (options.format == OutputFormat::Json)
      report.document = Written(ErrorDocument(error.what(), input.name), layout);
  }
  return report;
}

}  // namespace trasor::cli
