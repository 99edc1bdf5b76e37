#pragma once

#include <string>

#include "TestFiles.h"

namespace trasor::cli::testing {

using trasor::testing::CommandOutput;
using trasor::testing::Quoted;
using trasor::testing::ScratchFolder;
using trasor::testing::SystemPython;
using trasor::testing::UnescapedTable;
using trasor::testing::WriteBytes;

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
  return UnescapedTable(text);
}

}  // namespace trasor::cli::testing
