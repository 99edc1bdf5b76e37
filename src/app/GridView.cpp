/*
 * Builds the named tables of text cells that present the planner's lists, and answers what type
 * each cell has. The list views share one path: WithHeaders sets the name, captions and column
 * types, a loop appends one row per record, and Finished fills in a blank row if there were none.
 * Cells stay text throughout; whether one counts as a number, and in which unit, is kept beside
 * them and looked up by position. ShownGrid goes the other way and rebuilds a view from a table of
 * cells, borrowing the types of an earlier view.
 */
#include "app/GridView.h"

#include <algorithm>

#include "data/NumberText.h"

namespace trasor {
namespace {

// Headers and types are matched by position, so a column added to one list must be added at the
// same place in the other. Where the types run short, ColumnType falls back to text.
GridView WithHeaders(std::string name, std::vector<std::string> headers,
                     std::vector<CellType> types) {
  GridView view;
  view.name = std::move(name);
  view.headers = std::move(headers);
  view.columnTypes = std::move(types);
  return view;
}

// Row numbers, route places, counts, node indices, aisles and 0/1 flags are what a spreadsheet
// user sorts, filters or sums: numbers. Addresses, order numbers and product codes are names.
constexpr CellType kNumber = NumberCell();
constexpr CellType kText = kTextCell;

// The aisle view's name follows its menu item: "Mimo ulice" for aisle 0, "Ulice N" otherwise.
std::string AisleViewName(int aisle) {
  return aisle == 0 ? std::string("Mimo ulice") : "Ulice " + FormatInt(aisle);
}

// An empty list still shows one empty row under the headers.
GridView Finished(GridView view) {
  // The added row has one empty string per header. HasNoRecords recognises such a row, so callers
  // can still tell an empty list from a real record.
  if (view.rows.empty())
    view.rows.emplace_back(view.headers.size());
  return view;
}

std::string RowNumber(std::size_t i) {
  return FormatInt(static_cast<long long>(i) + 1);
}

}  // namespace

const char* UnitSymbol(Unit unit) {
  switch (unit) {
    case Unit::Metres:
      return "m";
    case Unit::Minutes:
      return "min";
    case Unit::Seconds:
      return "s";
    case Unit::None:
      break;
  }
  return "";
}

// The leading space lets the suffix be appended straight to a value. Seconds are spelled out as a
// word here, whereas UnitSymbol gives "s".
const char* UnitSuffix(Unit unit) {
  switch (unit) {
    case Unit::Metres:
      return " m";
    case Unit::Minutes:
      return " min";
    case Unit::Seconds:
      return " sekund";
    case Unit::None:
      break;
  }
  return "";
}

CellType GridView::ColumnType(std::size_t column) const {
  return column < columnTypes.size() ? columnTypes[column] : kTextCell;
}

// A type set for the single cell wins over its column's type, and a column beyond the known types
// is text.
CellType GridView::TypeAt(std::size_t row, std::size_t column) const {
  const auto found = cellTypes_.find({row, column});
  return found != cellTypes_.end() ? found->second : ColumnType(column);
}

// Overrides are keyed by 0-based row and column, not tied to the row's content: reordering rows
// afterwards would leave them on the old positions. A second call for the same cell replaces the
// first.
void GridView::SetCellType(std::size_t row, std::size_t column, CellType type) {
  cellTypes_[{row, column}] = type;
}

std::string GridView::MachineHeader(std::size_t column) const {
  // Both branches yield a temporary string, whose life the reference extends to the end of the
  // function, so an unknown column safely gives an empty caption.
  const std::string& caption = column < headers.size() ? headers[column] : std::string();
  const CellType type = ColumnType(column);
  // Only a numeric column with a unit gets the bracket: "SOUŘADNICE Z" in metres becomes
  // "SOUŘADNICE Z [m]", while "KUSŮ" stays as it is.
  if (type.kind != CellKind::Number || type.unit == Unit::None)
    return caption;
  return caption + " [" + UnitSymbol(type.unit) + "]";
}

bool HasNoRecords(const GridView& view) {
  if (view.rows.size() > 1)
    return false;
  return view.rows.empty() || std::all_of(view.rows.front().begin(), view.rows.front().end(),
                                          [](const std::string& cell) { return cell.empty(); });
}

// The copy keeps lastView's name, column types and cell overrides; only headers and rows are
// replaced. The types fit only if the shown cells have the same row and column order as lastView.
GridView ShownGrid(const CellTable& shown, const GridView& lastView) {
  GridView view = lastView;
  view.headers.clear();
  view.rows.clear();
  std::size_t width = 0;
  for (const CellRow& row : shown)
    width = std::max(width, row.size());
  for (std::size_t r = 0; r < shown.size(); ++r) {
    CellRow row = shown[r];
    // Since width is the longest row, this pads and never cuts: beside a row of five cells, a row
    // of three gains two empty ones. Row 0 becomes the headers, so shown row 1 lands at view row
    // 0, where its overrides are looked up.
    row.resize(width);
    if (r == 0)
      view.headers = std::move(row);
    else
      view.rows.push_back(std::move(row));
  }
  return view;
}

GridView BatchLinesView(const TSeznamd& lines) {
  GridView view = WithHeaders(
      "Dávka", {"ŘÁDEK", "OBJEDNÁVKA", "ADRESA", "PNC", "POPIS", "KUSŮ", "POŘADÍ", "TEST"},
      {kNumber, kText, kText, kText, kText, kNumber, kNumber, kNumber});
  const auto& all = lines.Lines();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const TData& d = all[i];
    view.rows.push_back(
        {RowNumber(i), d.Objednavka, d.Adresa, d.Pnc, d.Popis, d.Kusu, d.Poradi, d.Test});
  }
  return Finished(std::move(view));
}

GridView RouteView(const std::vector<TPozice>& route) {
  GridView view = WithHeaders("Trasa", {"POŘADÍ", "POZICE", "HRANIČNÍ", "ULICE", "PŘED", "PO"},
                              {kNumber, kText, kNumber, kNumber, kNumber, kNumber});
  for (std::size_t i = 0; i < route.size(); ++i) {
    const TPozice& p = route[i];
    view.rows.push_back({RowNumber(i), p.Pozice, p.Hranicni, p.Ulice, p.Pred, p.Po});
  }
  return Finished(std::move(view));
}

GridView NodesView(const TSeznamp& positions) {
  GridView view = WithHeaders("Pozice", {"ŘÁDEK", "POZICE", "HRANIČNÍ", "ULICE", "PŘED", "PO"},
                              {kNumber, kText, kNumber, kNumber, kNumber, kNumber});
  const auto& nodes = positions.Nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TPozice& p = nodes[i];
    view.rows.push_back({RowNumber(i), p.Pozice, p.Hranicni, p.Ulice, p.Pred, p.Po});
  }
  return Finished(std::move(view));
}

// The aisle is compared as text, so aisle 3 matches a node whose Ulice reads "3" but not "03".
GridView AisleView(const TSeznamp& positions, int aisle) {
  GridView view =
      WithHeaders(AisleViewName(aisle), {"POZICE", "HRANIČNÍ", "ULICE"}, {kText, kNumber, kNumber});
  const std::string aisleText = FormatInt(aisle);
  for (const TPozice& p : positions.Nodes()) {
    if (p.Ulice == aisleText)
      view.rows.push_back({p.Pozice, p.Hranicni, p.Ulice});
  }
  return Finished(std::move(view));
}

GridView MapView(const TSeznamm& map) {
  constexpr CellType kMetres = NumberCell(Unit::Metres);
  GridView view = WithHeaders("Hranice", {"POZICE", "SOUŘADNICE Z", "SOUŘADNICE X", "POSUN V Z"},
                              {kText, kMetres, kMetres, kMetres});
  for (const TMapa& m : map.Rows()) {
    view.rows.push_back({m.Pozice, m.SouradniceZ, m.SouradniceX, m.PosunZ});
  }
  return Finished(std::move(view));
}

GridView SavingsView(const TSeznamo& orders) {
  GridView view = WithHeaders("Úspora", {"ŘÁDEK", "OBJEDNÁVKA", "ÚSPORA V MIN."},
                              {kNumber, kText, NumberCell(Unit::Minutes)});
  const auto& all = orders.Records();
  for (std::size_t i = 0; i < all.size(); ++i) {
    view.rows.push_back({RowNumber(i), all[i].Objednavka, all[i].Uspora});
  }
  return Finished(std::move(view));
}

GridView PickerView(const TSeznamd& lines) {
  GridView view = WithHeaders("Obsluha", {"KÓD PNC", "NÁZEV", "UMÍSTĚNÍ", "POČET", "ODEBRÁNO"},
                              {kText, kText, kText, kNumber, kText});
  for (const TData& d : lines.Lines()) {
    // The last cell is left empty on each row, which keeps the row as wide as its five headers.
    view.rows.push_back({d.Pnc, d.Popis, d.Adresa, d.Kusu, ""});
  }
  return Finished(std::move(view));
}

}  // namespace trasor
