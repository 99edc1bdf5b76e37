#pragma once

#include "data/Errors.h"

namespace trasor {

// A workbook that cannot be read into a table of cells: missing, unreadable, not a workbook,
// encrypted, damaged, truncated, too large, or without a two-dimensional block of cells.
class WorkbookError : public TrasorError {
 public:
  using TrasorError::TrasorError;
};

}  // namespace trasor
