#pragma once

#include <string>

#include "data/CellTable.h"

namespace trasor {

// Order lines as a workbook in the batch format: one sheet, one line per row from row 1, the
// five columns A to E (order, address, product, description, pieces) and no header row, so that
// importing the file gives the same lines. Every cell is a text but pieces written as a whole
// number, which is stored as the number a batch workbook holds there. Replaces `path` atomically;
// throws ExportError.
void WriteBatchWorkbookFile(const CellTable& lines, const std::string& path);

}  // namespace trasor
