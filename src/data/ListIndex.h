#pragma once

#include <string>
#include <vector>

#include "data/Errors.h"
#include "data/NumberText.h"

namespace trasor {

// The one check every list getter makes: an index outside the list is a fault of the caller, and
// it is reported instead of reading outside the array.
template <typename Record>
const Record& CheckedAt(const std::vector<Record>& records, int i, const char* listName) {
  if (i < 0 || static_cast<std::size_t>(i) >= records.size()) {
    throw InternalError(std::string(listName) + ": index " + FormatInt(i) + " outside 0.." +
                        FormatInt(static_cast<long long>(records.size()) - 1));
  }
  return records[static_cast<std::size_t>(i)];
}

template <typename Record>
Record& CheckedAt(std::vector<Record>& records, int i, const char* listName) {
  const auto& constRecords = records;
  return const_cast<Record&>(CheckedAt(constRecords, i, listName));
}

}  // namespace trasor
