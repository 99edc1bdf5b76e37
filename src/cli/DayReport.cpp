/*
 * Runs the day split of one workbook and packs the outcome into a WorkbookReport. PlanDay takes
 * messages and exit status from the DayRun first, then leaves by one of three ways: no plan, one
 * chosen tour handed to PlanWorkbook as a batch, or the whole day as a JSON document or tours
 * view. What derives from std::exception on the way becomes a message, kExitError and, for JSON,
 * an error document.
 */
#include "cli/DayReport.h"

#include <sstream>

#include "app/DayDocument.h"
#include "app/RunDocument.h"
#include "app/ToursFolder.h"
#include "app/ToursView.h"
#include "cli/ExitStatus.h"
#include "cli/RunReportLines.h"
#include "data/Errors.h"
#include "data/NumberText.h"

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

// --tours-dir: the tours as the window saves them, with the run's parameters and barcodes.
void WriteToursFolder(const CliOptions& options, const DayRun& run) {
  TourPrintSettings settings;
  settings.params = options.params;
  settings.shortestEffort = options.shortestEffort;
  settings.barcodes = options.barcodes;
  trasor::WriteToursFolder(options.toursDir, run, settings);
}

DaySplitSettings SettingsOf(const CliOptions& options, const ProgressHook& progress) {
  DaySplitSettings settings;
  settings.caps = options.caps;
  settings.effort = options.toursEffort;
  settings.shortestEffort = options.shortestEffort;
  settings.jobs = options.jobs;
  // Only the address is kept, so the hook has to outlive the settings; PlanDay's caller holds it
  // for the whole call.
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
    report.messages = MessagesOf(run, {}, options.quiet);
    report.status = ExitStatusOf(run);
    if (!run.plan) {
      if (options.format == OutputFormat::Json)
        report.document = Written(DayDocument(run), layout);
      return report;
    }
    if (options.tour > 0) {
      const std::size_t count = run.plan->tours.size();
      // Tours count from 1: of 4 tours, --tour 4 passes and becomes index 3 below, while --tour 5
      // is refused.
      if (static_cast<std::size_t>(options.tour) > count) {
        const std::string message = "--tour " + FormatInt(options.tour) + ": den má jen " +
                                    FormatInt(static_cast<long long>(count)) + " tras";
        report.messages.push_back({ReportLine::Kind::Own, message});
        report.status = kExitUsage;
        if (options.format == OutputFormat::Json) {
          // The run is const, so the refusal is written into a copy, as its error and as its last
          // message.
          DayRun refused = run;
          refused.error = message;
          refused.messages.push_back(message);
          report.document = Written(DayDocument(refused), layout);
        }
        return report;
      }
      CliOptions one = options;
      // Caps and tour number belong to the day; cleared in a copy, the other options plan the tour
      // as a plain batch.
      one.caps = {};
      one.tour = 0;
      WorkbookReport tour = PlanWorkbook(
          one, TourInput(run, static_cast<std::size_t>(options.tour - 1)), layout, progress);
      // The day's import and notes come first; the tour's own import says nothing new.
      if (!tour.messages.empty())
        tour.messages.erase(tour.messages.begin());
      tour.messages.insert(tour.messages.begin(), report.messages.begin(), report.messages.end());
      // The larger status wins, so a day with status 3 is not hidden by a tour with status 0.
      tour.status = std::max(tour.status, report.status);
      return tour;
    }
    if (!options.toursDir.empty()) {
      // Caught here, a folder that cannot be written leaves the status alone and the view or
      // document is still made; the outer handler would replace both.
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
    // Messages gathered before the exception stay in the report, ahead of this one.
    report.status = kExitError;
    report.messages.push_back({ReportLine::Kind::Own, error.what()});
    if (options.format == OutputFormat::Json)
      report.document = Written(ErrorDocument(error.what(), input.name), layout);
  }
  return report;
}

}  // namespace trasor::cli
