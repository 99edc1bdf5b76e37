#pragma once

#include "data/CellTable.h"
#include "data/WorkbookFacts.h"

namespace trasor {

// What a reader gives for a workbook: the block of its first worksheet and what the block does
// not show.
struct ReadResult {
  CellTable cells;
  WorkbookFacts facts;
};

}  // namespace trasor
