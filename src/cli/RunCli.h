#pragma once

#include <ostream>

namespace trasor::cli {

// The whole of trasor-cli with its streams as arguments, so that tests run it in-process:
// results go to `out`, messages and warnings to `err`. Returns the exit status (ExitStatus.h).
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace trasor::cli
