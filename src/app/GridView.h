#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/CellTable.h"
#include "planner/TPlanner.h"

namespace trasor {

// What a cell holds for the programs that read a view as a file. The grid shows every cell as a
// text; a spreadsheet should get a number where a user sums or sorts (counts, metres, minutes,
// node indices, flags) and a text where the characters matter (addresses, product codes, order
// numbers: leading zeros and blanks stay).
enum class CellKind { Text, Number };

// The unit of a number. Machine formats name it in the header ("DÉLKA [m]") and leave it out of
// the cells.
enum class Unit { None, Metres, Minutes, Seconds };

struct CellType {
  CellKind kind = CellKind::Text;
  Unit unit = Unit::None;

  friend bool operator==(const CellType&, const CellType&) = default;
};

inline constexpr CellType kTextCell{};
constexpr CellType NumberCell(Unit unit = Unit::None) {
  return {CellKind::Number, unit};
}

// The unit as the header of a machine format names it: "m", "min", "s"; empty for none.
const char* UnitSymbol(Unit unit);

// The unit as the program's own texts follow a number with it: " m", " min", " sekund" ("412 m",
// "0,004 sekund"); empty for none. A number cell's display text may end with it; writers that
// store the number leave it out.
const char* UnitSuffix(Unit unit);

// One view of the window's grid: the header row and the record rows. An empty list still has one
// (empty) record row, so a view always shows at least the header and one row.
//
// Cells keep the texts the grid shows (numbers with the decimal comma); the types say how a file
// writer stores them. Each column has one type (text where none is given). A column that mixes,
// such as the value column of a summary with one result per row, types single cells:
// SetCellType(row, column, type) overrides the column's type for that one cell, and TypeAt reads
// the override first. A cell typed as a number whose text is no number (a hand edit, "-" for a
// result not reached) is written as the text it is.
struct GridView {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;
  // A short name for the view: the sheet of a workbook, the title of a file ("Trasa", "Obsluha").
  std::string name;
  std::vector<CellType> columnTypes;

  std::size_t ColumnCount() const { return headers.size(); }
  // Header row included.
  std::size_t RowCount() const { return rows.size() + 1; }

  CellType ColumnType(std::size_t column) const;
  // `row` counts the record rows from 0 (the header row is not one).
  CellType TypeAt(std::size_t row, std::size_t column) const;
  void SetCellType(std::size_t row, std::size_t column, CellType type);

  // The header as machine formats write it: the unit of a number column in brackets after the
  // caption ("SOUŘADNICE Z [m]"); the caption alone for texts, numbers without a unit and columns
  // typed per cell.
  std::string MachineHeader(std::size_t column) const;

 private:
  std::map<std::pair<std::size_t, std::size_t>, CellType> cellTypes_;  // (row, column)
};

// The list has no record: its one row is the empty row the grid shows under the headers of an
// empty list (or every record cell was emptied by hand). Files for programs (TSV, CSV, .xlsx)
// then hold the header row alone, since an empty record would read as one blank line of data.
bool HasNoRecords(const GridView& view);

// The cells that the grid shows now, hand edits included (row 0 the header row), under the name
// and the types of the view it showed last. A hand-edited number that is no number any more is
// written as its text, so the types stay safe whatever the user typed.
GridView ShownGrid(const CellTable& shown, const GridView& lastView);

GridView BatchLinesView(const TSeznamd& lines);
GridView RouteView(const std::vector<TPozice>& route);
GridView NodesView(const TSeznamp& positions);
// The nodes whose Ulice is the decimal text of `aisle`, in list order.
GridView AisleView(const TSeznamp& positions, int aisle);
GridView MapView(const TSeznamm& map);
GridView SavingsView(const TSeznamo& orders);
GridView PickerView(const TSeznamd& lines);

}  // namespace trasor
