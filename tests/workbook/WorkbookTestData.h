#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "data/CellTable.h"

namespace trasor::test {

inline std::filesystem::path WorkbookData() {
  return TRASOR_WORKBOOK_DATA;
}

inline std::string DataFile(const std::string& relative) {
  return (WorkbookData() / relative).string();
}

// Every regular file below a folder of the workbook data, sorted.
inline std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::exists(folder))
    return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A fixture's file name as a test name: GoogleTest takes letters, digits and '_' only.
inline std::string TestNameOf(std::string file) {
  for (char& c : file) {
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  }
  return file;
}

}  // namespace trasor::test
