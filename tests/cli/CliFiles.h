#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/CellTable.h"

namespace trasor::cli::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trasor-cli-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Quoted(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

// Standard output of a shell command, and its exit status in `status`.
inline std::string CommandOutput(const std::string& command, int* status = nullptr) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr)
    return output;
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), read);
  const int result = ::pclose(pipe);
  if (status != nullptr)
    *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

inline std::string SystemPython() {
  return "/usr/bin/python3";
}

inline std::string HelperScript(const std::string& name) {
  return std::string(TRASOR_SOURCE_DIR) + "/tests/cli/" + name;
}

// The table of a CSV, csv-cz or TSV file as Python's csv module reads it (table_cells.py), each
// cell prefixed with its kind ("n:", "t:", "e:") when `typed`.
inline CellTable TableByPython(const std::string& path, const std::string& dialect,
                               bool typed = false, int* status = nullptr) {
  const std::string text =
      CommandOutput(SystemPython() + " " + Quoted(HelperScript("table_cells.py")) + " " +
                        Quoted(path) + " " + dialect + (typed ? " --typed" : ""),
                    status);
  CellTable table;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    CellRow row(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\t') {
        row.emplace_back();
      } else if (line[i] == '\\' && i + 1 < line.size()) {
        const char next = line[++i];
        row.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
      } else {
        row.back() += line[i];
      }
    }
    table.push_back(std::move(row));
  }
  return table;
}

}  // namespace trasor::cli::testing
