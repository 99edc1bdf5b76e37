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

// One note of the batch check.
struct RowNote {
  std::optional<int> row;  // worksheet row, 1-based as a spreadsheet numbers it; none for workbook
  std::string address;     // the row's address cell as it stands (may be empty)
  std::string order;       // the row's order number cell as it stands (may be empty)
  NoteKind kind = NoteKind::suspicious;
  std::string reason;  // Czech, e.g. "sekce není číslo; trasa se nespočte"

  friend bool operator==(const RowNote&, const RowNote&) = default;
};

}  // namespace trasor
