/*
 * Runs trasor-cli inside the test process. RunCliWith turns arguments and a CliSetting into string
 * streams for RunCli and hands back the status with both outputs as text; the other functions find
 * input files in the source tree and pick that text apart.
 */
#pragma once

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/RunCli.h"

namespace trasor::cli::testing {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

// What a run sees besides its arguments.
struct CliSetting {
  std::string in;              // standard input
  bool errIsTerminal = false;  // draws the progress line
  std::chrono::milliseconds progressAfter{1000};
};

// Runs trasor-cli in-process with the given arguments (the program name is added).
inline CliResult RunCliWith(const std::vector<std::string>& args, const CliSetting& setting = {}) {
  // Holds pointers into `args`, which has to outlive the call.
  std::vector<const char*> argv{"trasor-cli"};
  for (const auto& arg : args)
    argv.push_back(arg.c_str());
  std::istringstream in(setting.in);
  std::ostringstream out;
  std::ostringstream err;
  // The order is that of CliStreams' members; the empty last one gives no function for closing the
  // output.
  CliStreams streams{in, out, err, setting.errIsTerminal, setting.progressAfter, {}};
  CliResult result;
  result.status = RunCli(static_cast<int>(argv.size()), argv.data(), streams);
  result.out = out.str();
  result.err = err.str();
  return result;
}

inline std::string ExampleCsv() {
  return std::string(TRASOR_SOURCE_DIR) + "/examples/batch.csv";
}

inline std::string Example(const std::string& extension) {
  return std::string(TRASOR_SOURCE_DIR) + "/examples/batch." + extension;
}

inline std::string TestData(const std::string& name) {
  return std::string(TRASOR_SOURCE_DIR) + "/tests/cli/data/" + name;
}

inline std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A final newline adds no empty line: "a\nb\n" gives two lines.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

inline std::string FirstLine(const std::string& text) {
  // Without a newline, find gives npos and the whole text is returned.
  return text.substr(0, text.find('\n'));
}

// An empty `part` is found in any text, so such a check always passes.
inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace trasor::cli::testing
