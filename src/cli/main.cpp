#include <unistd.h>

#include <iostream>

#include "cli/FileDescriptorOutput.h"
#include "cli/RunCli.h"

int main(int argc, char** argv) {
  // Results go through a buffer of our own that keeps the reason of a failed write; the C
  // library's stdout stays unused.
  trasor::cli::FileDescriptorOutput standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  trasor::cli::CliStreams streams{std::cin, out, std::cerr, false, std::chrono::seconds(1), {}};
  streams.errIsTerminal = isatty(STDERR_FILENO) == 1;  // the progress line, only there
  streams.finishOutput = [&standardOutput](int& error) {
    const bool closed = standardOutput.Close();
    error = standardOutput.Error();
    return closed;
  };
  return trasor::cli::RunCli(argc, argv, streams);
}
