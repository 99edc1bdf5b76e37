#pragma once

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

// Runs trasor-cli in-process with the given arguments (the program name is added).
inline CliResult RunCliWith(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"trasor-cli"};
  for (const auto& arg : args)
    argv.push_back(arg.c_str());
  std::ostringstream out;
  std::ostringstream err;
  CliResult result;
  result.status = RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

inline std::string ExampleCsv() {
  return std::string(TRASOR_SOURCE_DIR) + "/examples/batch.csv";
}

inline std::string TestData(const std::string& name) {
  return std::string(TRASOR_SOURCE_DIR) + "/tests/cli/data/" + name;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace trasor::cli::testing
