#pragma once

#include <string>
#include <vector>

namespace trasor {

// A block of cells of the worksheet read, 0-based and inclusive, rows and columns as the cell
// table numbers them (row 0 is worksheet row 1, column 0 is column A).
struct CellRange {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = 0;
  int lastColumn = 0;
};

// A cell of the worksheet read, 0-based as the cell table numbers it.
struct CellPlace {
  int row = 0;
  int column = 0;
};

// What a reader learns of a workbook besides its cells and the dispatcher cannot see from the
// table: which worksheet was read among how many, and what of it the table does not show. The
// batch check turns these into notes; a reader that cannot tell leaves a field empty.
struct WorkbookFacts {
  std::vector<std::string> sheetNames;  // every worksheet, in workbook order (charts excluded)
  int sheetRead = 0;                    // index into sheetNames of the one read (the first)
  bool sheetReadHidden = false;
  bool anotherSheetActive = false;      // the workbook opens on another worksheet than the one read
  std::vector<CellRange> mergedRanges;  // merged blocks of the worksheet read
  std::vector<int> hiddenRows;          // rows hidden in the worksheet read, ascending
  // Formula cells whose workbook holds no computed value: the table shows them empty.
  std::vector<CellPlace> formulasWithoutValue;
};

}  // namespace trasor
