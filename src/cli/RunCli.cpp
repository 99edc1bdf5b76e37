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
#include "cli/ReportPrinter.h"
#include "cli/RunInOrder.h"
#include "cli/StandardInput.h"
#include "cli/WorkbookReport.h"
#include "workbook/WorkbookLimits.h"

namespace trasor::cli {
namespace {

constexpr const char* kProgram = "trasor-cli: ";

// Standard input is read once, before planning begins, under the size limit of workbook files.
std::vector<WorkbookInput> Inputs(const CliOptions& options, std::istream& in) {
  std::vector<WorkbookInput> inputs;
  for (const std::string& name : options.workbooks) {
    WorkbookInput input{name, std::nullopt};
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

int PlanAll(const CliOptions& options, const CliStreams& streams, std::ostream& messages) {
  const std::vector<WorkbookInput> inputs = Inputs(options, streams.in);
  const bool several = inputs.size() > 1;
  ProgressLine progress(streams.err, streams.errIsTerminal && !options.quiet,
                        streams.progressAfter);
  // One workbook: the line follows its shortest-route search; several: the workbooks done.
  ShortestProgress shortest;
  const ProgressHook hook = !several && progress.Enabled() ? shortest.Hook() : ProgressHook{};
  const DocumentLayout layout = several ? DocumentLayout::OneLine : DocumentLayout::Pretty;
  ReportPrinter printer(options, streams.out, messages);
  int status = kExitOk;
  RunInOrder<WorkbookReport>(
      inputs.size(), Jobs(options),
      [&](std::size_t i) { return PlanWorkbook(options, inputs[i], layout, hook); },
      [&](WorkbookReport& report) {
        progress.Clear();
        printer.Print(report);
        status = std::max(status, report.status);
        // Once the results cannot be written, planning the rest is wasted.
        return streams.out.good();
      },
      [&](std::size_t finished) {
        progress.Show(several ? WorkbooksDone(finished, inputs.size()) : shortest.Text());
      });
  return status;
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
  int status = kExitError;
  try {
    status = PlanAll(options, streams, messages);
  } catch (const std::exception& error) {
    messages << kProgram << error.what() << '\n';
  }
  return Finish(status, options.quiet, streams);
}

}  // namespace trasor::cli
