#include "cli/WorkbookReport.h"

#include <exception>
#include <new>
#include <sstream>
#include <streambuf>

#include "app/RunDocument.h"
#include "cli/DayReport.h"
#include "cli/ExitStatus.h"
#include "cli/PickerListOutput.h"
#include "cli/PictureOutput.h"
#include "cli/RunReportLines.h"
#include "cli/ViewCommands.h"
#include "data/Errors.h"

namespace trasor::cli {
namespace {

// Asked before the chain runs, so a view that reads the shortest routes has to be listed here:
// without them BuildView returns no grid for Shortest or for the picker list in shortest order.
bool NeedsShortest(const CliOptions& o) {
  return o.format == OutputFormat::Json || o.view == ViewKind::Summary ||
         o.view == ViewKind::Shortest ||
         (o.view == ViewKind::Picker && o.pickerOrder == PickerOrder::Shortest) ||
         (!o.picture.empty() && o.pictureShortest);
}

// Counts what is written to it, or appends it to a text reserved to the size counted.
class TextBuffer : public std::streambuf {
 public:
  explicit TextBuffer(std::string* text) : text_(text) {}
  std::size_t Count() const { return count_; }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      ++count_;
      if (text_ != nullptr)
        text_->push_back(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    count_ += static_cast<std::size_t>(n);
    if (text_ != nullptr)
      text_->append(s, static_cast<std::size_t>(n));
    return n;
  }

 private:
  std::string* text_;
  std::size_t count_ = 0;
};

void WriteDocument(const JsonValue& document, DocumentLayout layout, std::streambuf& buffer) {
  std::ostream out(&buffer);
  if (layout == DocumentLayout::OneLine)
    document.WriteLine(out);
  else
    document.Write(out);
}

// The document is written twice, first only counted: a text grown by doubling would hold up to
// twice a document of a few hundred megabytes while it grows.
std::string Written(const JsonValue& document, DocumentLayout layout) {
  TextBuffer counter(nullptr);
  WriteDocument(document, layout, counter);
  std::string text;
  text.reserve(counter.Count());
  TextBuffer filler(&text);
  WriteDocument(document, layout, filler);
  return text;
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
    // The failure becomes a message and a flag instead of propagating, so the planned view or
    // document is still delivered.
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
  report.messages = MessagesOf(run, failures, options.quiet);
  report.status = ExitStatusOf(run);
  return report;
}

}  // namespace

WorkbookReport PlanWorkbook(const CliOptions& options, const WorkbookInput& input,
                            DocumentLayout layout, const ProgressHook& progress) {
  const auto failed = [&](const std::string& message) {
    WorkbookReport report;
    report.workbook = input.name;
    report.status = kExitError;
    report.messages.push_back({ReportLine::Kind::Own, message});
    if (options.format == OutputFormat::Json)
      report.document = Written(ErrorDocument(message, input.name), layout);
    return report;
  };
  try {
    if (options.DayRun())
      return PlanDay(options, input, layout, progress);
    return Plan(options, input, layout, progress);
  } catch (const std::bad_alloc&) {
    // What was planned is let go by now, so the short report still fits.
    return failed("nedostatek paměti pro tento sešit");
  } catch (const std::exception& error) {
    return failed(error.what());
  }
}

}  // namespace trasor::cli
