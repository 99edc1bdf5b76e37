#pragma once

#include <optional>
#include <string>

namespace trasor {

// What the batch check says of a worksheet row, or of the workbook as a whole. The enumerators
// are the names the JSON document uses for them (JsonName).
enum class NoteKind {
  refused,      // the row rules refused the row
  stops_route,  // taken, but the route command will end with a conversion error on it
  off_route,    // taken, but the route will not reach its position
  suspicious,   // taken, but something in it looks wrong
  skipped,      // cells filled, but the pieces cell empty: skipped as an empty row
  workbook,     // what the sheet does not show: other worksheets, merged cells, hidden rows
};

constexpr const char* JsonName(NoteKind kind) {
  switch (kind) {
    case NoteKind::refused:
      return "refused";
    case NoteKind::stops_route:
      return "stops_route";
    case NoteKind::off_route:
      return "off_route";
    case NoteKind::suspicious:
      return "suspicious";
    case NoteKind::skipped:
      return "skipped";
    case NoteKind::workbook:
      return "workbook";
  }
  return "";
}

// One note of the batch check, on one worksheet row or on a run of consecutive rows of which the
// check says the same (kind and reason): a million refused rows are one note, not a million.
struct RowNote {
  std::optional<int> row;  // worksheet row, 1-based as a spreadsheet numbers it; none for workbook
  // The row's address cell as it stands (may be empty); over a run, the address that every row of
  // it holds, empty when they differ.
  std::string address;
  std::string order;  // the row's order number cell, as the address over a run
  NoteKind kind = NoteKind::suspicious;
  std::string reason;  // Czech, e.g. "sekce není číslo; trasa se nespočte"
  // The last row of the run; none for a note on one row.
  std::optional<int> rowLast = std::nullopt;

  // The last worksheet row the note speaks of (its row for one row; 0 for the workbook).
  int LastRow() const { return rowLast.value_or(row.value_or(0)); }
  bool IsRun() const { return rowLast.has_value() && row && *rowLast > *row; }
  // Whether the note speaks of this worksheet row: what a line's marks in a list are asked by.
  bool Covers(int worksheetRow) const {
    return row && *row <= worksheetRow && worksheetRow <= LastRow();
  }

  friend bool operator==(const RowNote&, const RowNote&) = default;
};

}  // namespace trasor
