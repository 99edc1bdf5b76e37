// For .xls files without formulas, FreeXL (an independent reader) gives the same cells.
#include <freexl.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "WorkbookTestData.h"
#include "workbook/CellText.h"
#include "workbook/ReadWorkbook.h"

namespace trasor {
namespace {

// FreeXL's value in our text form: its dates come as ISO texts, its numbers as doubles.
std::string FreeXlCellText(const FreeXL_CellValue& value) {
  std::string text;
  switch (value.type) {
    case FREEXL_CELL_INT:
      // Both number types go through NumberCellText, so the comparison is of values and not of two
      // ways to print them.
      return NumberCellText(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return NumberCellText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      return value.value.text_value;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
      std::string iso = value.value.text_value;
      // In "2024-03-05 14:30:00" the blank is at index 10, right after the date; a date alone has
      // ten characters and stays as it is.
      if (iso.size() > 10 && iso[10] == ' ')
        iso[10] = 'T';
      EXPECT_TRUE(IsoDateCellText(iso, text)) << iso;
      return text;
    }
    case FREEXL_CELL_TIME: {
      // "hh:mm:ss" as a duration.
      const std::string clock = value.value.text_value;
      // Cut at fixed positions: "14:30:00" becomes "PT14H30M00S".
      EXPECT_TRUE(IsoDurationCellText(
          "PT" + clock.substr(0, 2) + "H" + clock.substr(3, 2) + "M" + clock.substr(6, 2) + "S",
          text));
      return text;
    }
    default:
      // A cell of any other type counts as empty text, which the trimming in ReadWithFreeXl relies
      // on.
      return {};
  }
}

// Fills a table of the stated size from the first worksheet, then trims it to the block that holds
// values. The sheet must be selected before its size and cells are asked for.
CellTable ReadWithFreeXl(const std::string& path) {
  const void* handle = nullptr;
  EXPECT_EQ(freexl_open(path.c_str(), &handle), FREEXL_OK);
  EXPECT_EQ(freexl_select_active_worksheet(handle, 0), FREEXL_OK);
  unsigned int rows = 0;
  unsigned short columns = 0;
  EXPECT_EQ(freexl_worksheet_dimensions(handle, &rows, &columns), FREEXL_OK);
  CellTable table(rows, CellRow(columns));
  for (unsigned int r = 0; r < rows; ++r) {
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue value;
      EXPECT_EQ(freexl_get_cell_value(handle, r, c, &value), FREEXL_OK);
      table.MutableRow(r)[c] = FreeXlCellText(value);
    }
  }
  // By now every text has been copied into the table, so nothing still needs the handle.
  freexl_close(handle);
  // FreeXL keeps the extent that DIMENSIONS states; ours comes from the values.
  while (!table.empty() &&
         std::all_of(table.back().begin(), table.back().end(), [](auto& t) { return t.empty(); })) {
    table.pop_back();
  }
  // A count, not an index: a last value at index 4 gives 5, and a table without values keeps 0.
  std::size_t lastColumn = 0;
  for (const CellRow& row : table) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (!row[c].empty())
        lastColumn = std::max(lastColumn, c + 1);
    }
  }
  // Only ever narrows, as lastColumn cannot exceed the stated width.
  table.EditEveryRow([lastColumn](CellRow& row) { row.resize(lastColumn); });
  return table;
}

TEST(FreeXlOracle, XlsWithoutFormulasReadsAlike) {
  for (const char* file : {"same/batch-libreoffice.xls", "same/batch-gnumeric-biff8.xls",
                           "same/batch-xlwt.xls", "xls/date1904.xls"}) {
    const std::string path = test::DataFile(file);
    EXPECT_EQ(ReadWorkbook(path), ReadWithFreeXl(path)) << file;
  }
}

}  // namespace
}  // namespace trasor
