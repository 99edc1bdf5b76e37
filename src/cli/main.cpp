#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "cli/FileDescriptorOutput.h"
#include "cli/RunCli.h"

int main(int argc, char** argv) {
  // libzip turns the date of every entry of an .xlsx or .ods into local time with mktime(), and
  // glibc re-reads the zone file for each call under one process-wide lock unless TZ names the
  // zone: workbooks planned on several threads queue there. Naming the default zone file keeps
  // local time as it was and has it read once. Set before any thread starts.
  if (std::getenv("TZ") == nullptr)
    setenv("TZ", ":/etc/localtime", 0);
  // A file-size limit (ulimit -f) would end the process with SIGXFSZ in the middle of a write,
  // leaving a temporary file behind and no word why; ignored, the write fails with EFBIG and the
  // file is reported as too large, as any other failed write.
  std::signal(SIGXFSZ, SIG_IGN);
  // Results go through a buffer of our own that keeps the reason of a failed write; the C
  // library's stdout stays unused.
  trasor::cli::FileDescriptorOutput standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  trasor::cli::CliStreams streams{std::cin, out, std::cerr, false, std::chrono::seconds(1), {}};
  streams.inDescriptor = STDIN_FILENO;
  streams.errIsTerminal = isatty(STDERR_FILENO) == 1;  // the progress line, only there
  streams.finishOutput = [&standardOutput](int& error) {
    const bool closed = standardOutput.Close();
    error = standardOutput.Error();
    return closed;
  };
  return trasor::cli::RunCli(argc, argv, streams);
}
