#pragma once

#include <chrono>
#include <functional>
#include <istream>
#include <ostream>

namespace trasor::cli {

// The streams of one run and what is known of them, so that tests run trasor-cli in-process.
struct CliStreams {
  std::istream& in;   // the workbook "-"
  std::ostream& out;  // results
  std::ostream& err;  // messages and the progress line
  // The progress line is drawn only on a terminal, once the run has lasted this long.
  bool errIsTerminal = false;
  std::chrono::milliseconds progressAfter{1000};
  // Pushes the results out at the very end (the program closes its standard output there, where
  // a full disk is told at the latest); false when that failed, with the error number in `error`.
  // Empty: `out` is flushed and its state checked.
  std::function<bool(int& error)> finishOutput;
  // The file descriptor behind `in` when it is one (the program's standard input), so that a
  // closed one or a folder is told as such; -1 for a stream of the tests.
  int inDescriptor = -1;
};

// The whole of trasor-cli. Returns the exit status (ExitStatus.h); a result that could not be
// written is a message on `err` and status 1.
int RunCli(int argc, const char* const* argv, const CliStreams& streams);

}  // namespace trasor::cli
