#pragma once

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

}  // namespace trasor::test
