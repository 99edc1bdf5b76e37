#pragma once

#include <vector>

#include "data/CellTable.h"
#include "data/RowNote.h"
#include "data/WorkbookFacts.h"

namespace trasor {

// The notes of kind workbook: what the dispatcher cannot see from the sheet. The worksheet read
// among several (hidden, or not the one the workbook opens on), merged cells that reach into the
// five batch columns (only their first cell holds the value), and hidden rows that the row rules
// take as any other row, so that they are planned. Formulas without a stored value are told at
// their rows instead (see CheckBatch). The reasons read on from the word "sešit".
std::vector<RowNote> WorkbookNotes(const CellTable& table, const WorkbookFacts& facts);

}  // namespace trasor
