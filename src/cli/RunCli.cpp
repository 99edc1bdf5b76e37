#include "cli/RunCli.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <variant>
#include <vector>

#include "app/RunDocument.h"
#include "cli/CliOptions.h"
#include "cli/ExitStatus.h"
#include "cli/OutputFailure.h"
#include "cli/ProgressLine.h"
#include "cli/QtMessages.h"
#include "cli/ReportPrinter.h"
#include "cli/RunInOrder.h"
#include "cli/StandardInput.h"
#include "cli/WorkbookReport.h"
#include "data/Errors.h"
#include "drawing/OffscreenGui.h"
#include "workbook/WorkbookLimits.h"

namespace trasor::cli {
namespace {

constexpr const char* kProgram = "trasor-cli: ";

// Standard input is read once, before planning begins, under the size limit of workbook files.
std::vector<WorkbookInput> Inputs(const CliOptions& options, std::istream& in) {
  std::vector<WorkbookInput> inputs;
  for (const std::string& name : options.workbooks) {
    WorkbookInput input{name, std::nullopt, options.read, std::nullopt};
    if (name == kStandardInputName)
      input.content = ReadAtMost(in, workbook_limits::kMaxFileBytes);
    inputs.push_back(std::move(input));
  }
  return inputs;
}

// Threads that plan at once: --jobs, else one per core, never more than there are workbooks.
int Jobs(const CliOptions& options) {
  const auto workbooks = static_cast<int>(options.workbooks.size());  // fewer than argc
  int jobs = options.jobs;
  if (jobs == 0)
    jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::max(1, std::min(jobs, workbooks));
}

// The map and the printed list are painted on the planning threads; Qt Gui's application must
// be made on this one first.
bool PaintsPictures(const CliOptions& options) {
  return !options.picture.empty() || options.format == OutputFormat::Pdf;
}

// The exit status of the run, and whether some result could not be written (the run then ends
// with kExitOutputFailed whatever was planned).
struct Outcome {
  int status = kExitOk;
  bool outputFailed = false;
};

Outcome PlanAll(const CliOptions& options, const CliStreams& streams, std::ostream& messages) {
  const std::vector<WorkbookInput> inputs = Inputs(options, streams.in);
  const bool several = inputs.size() > 1;
  if (PaintsPictures(options)) {
    KeepQtDiagnosticsOffStandardError(options.quiet);
    EnsureGuiApplication();
  }
  ProgressLine progress(streams.err, streams.errIsTerminal && !options.quiet,
                        streams.progressAfter);
  // One workbook: the line follows its shortest-route search; several: the workbooks done.
  ShortestProgress shortest;
  const ProgressHook hook = !several && progress.Enabled() ? shortest.Hook() : ProgressHook{};
  const DocumentLayout layout = several ? DocumentLayout::OneLine : DocumentLayout::Pretty;
  ReportPrinter printer(options, streams.out, messages);
  Outcome outcome;
  RunInOrder<WorkbookReport>(
      inputs.size(), Jobs(options),
      [&](std::size_t i) { return PlanWorkbook(options, inputs[i], layout, hook); },
      [&](WorkbookReport& report) {
        progress.Clear();
        printer.Print(report);
        outcome.status = std::max(outcome.status, report.status);
        outcome.outputFailed = outcome.outputFailed || report.outputFailed;
        // Once the results cannot be written, planning the rest is wasted.
        return streams.out.good();
      },
      [&](std::size_t finished) {
        progress.Show(several ? WorkbooksDone(finished, inputs.size()) : shortest.Text());
      });
  try {
    printer.WriteOutputFile();
  } catch (const TrasorError& error) {
    messages << kProgram << error.what() << '\n';
    outcome.outputFailed = true;
  }
  return outcome;
}

// The results must have reached standard output: a full disk or a closed descriptor is a
// failure of the run, whatever it computed.
int Finish(int status, bool quiet, const CliStreams& streams) {
  streams.out.flush();
  bool written = streams.out.good();
  int error = 0;
  if (streams.finishOutput)
    written = streams.finishOutput(error) && written;
  if (written)
    return status;
  if (!quiet)
    streams.err << kProgram << OutputFailure(error) << '\n';
  return kExitOutputFailed;
}

int ReportUsageError(const UsageError& usage, const CliStreams& streams) {
  if (!usage.quiet)
    streams.err << kProgram << usage.message << "\nNápověda: trasor-cli --help\n";
  if (usage.json)
    ErrorDocument(usage.message).WriteLine(streams.out);
  return kExitUsage;
}

}  // namespace

int RunCli(int argc, const char* const* argv, const CliStreams& streams) {
  ParsedCommandLine parsed = ParseCommandLine(argc, argv, streams.out);
  if (const auto* answered = std::get_if<Answered>(&parsed))
    return Finish(answered->status, answered->quiet, streams);
  if (const auto* usage = std::get_if<UsageError>(&parsed))
    return Finish(ReportUsageError(*usage, streams), usage->quiet, streams);
  const CliOptions& options = std::get<CliOptions>(parsed);
  // --quiet: messages go nowhere; a stream without a buffer drops what it is given.
  std::ostream nowhere(nullptr);
  std::ostream& messages = options.quiet ? nowhere : streams.err;
  Outcome outcome{kExitError, false};
  try {
    outcome = PlanAll(options, streams, messages);
  } catch (const std::exception& error) {
    messages << kProgram << error.what() << '\n';
  }
  const int status = Finish(outcome.status, options.quiet, streams);
  return outcome.outputFailed ? kExitOutputFailed : status;
}

}  // namespace trasor::cli
