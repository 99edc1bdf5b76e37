#pragma once

#include <string>
#include <string_view>

#include "data/CellTable.h"
#include "workbook/ReadOptions.h"
#include "workbook/ReadResult.h"

namespace trasor {

// The first worksheet's block from A1 to the last used cell (LastRow rows, LastCol columns,
// every row exactly LastCol long), with what the workbook tells besides its cells: its
// worksheets, whether the one read is hidden or not the one it opens on, the merged ranges,
// hidden rows and formulas without a stored value of the sheet read (separated text has no
// facts). The format is taken from the content, never from the name. Only a regular file is
// read (workbook/WorkbookFile.h). Throws WorkbookError (src/workbook/WorkbookError.h) with a
// clear Czech reason that names the workbook when the file cannot be read, and also when the
// block is no two-dimensional block (no value, or only A1 used).
ReadResult ReadWorkbookWithFacts(const std::string& path, const ReadOptions& options = {});

// The same for a workbook already in memory (standard input, for one): the same size limit as
// for a file; the reason does not name a workbook.
ReadResult ReadWorkbookBytesWithFacts(std::string_view bytes, const ReadOptions& options = {});

// The cells alone, for callers that need no facts.
CellTable ReadWorkbook(const std::string& path, const ReadOptions& options = {});
CellTable ReadWorkbookBytes(std::string_view bytes, const ReadOptions& options = {});

}  // namespace trasor
