#include "planner/CheckBatch.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "data/CellName.h"
#include "data/CellQuote.h"
#include "data/CzechCount.h"
#include "data/Errors.h"
#include "data/NumberText.h"
#include "data/PiecesCheck.h"
#include "data/RowRules.h"
#include "planner/RoutePrediction.h"
#include "planner/RowNoteRuns.h"
#include "planner/TPlanner.h"
#include "planner/WorkbookNotes.h"
#include "planner/WorksheetRowsText.h"
#include "text/Utf8Text.h"
#include "warehouse/Address.h"
#include "warehouse/WarehouseExtent.h"

namespace trasor {

namespace {

// Endings that tell the consequence of a reason. Each brings its own separator, so the reason in
// front must end without punctuation.
constexpr const char* kNotTaken = "; řádek nebyl převzat";
constexpr const char* kRouteStops = "; trasa se nespočte";
constexpr const char* kNotOnRoute = "; pozice nebude na trase";
constexpr const char* kSkipped = "; řádek se přeskočí";
constexpr const char* kFormulaWithoutValue = " (vzorec bez uložené hodnoty)";
constexpr std::size_t kExtraColumnsNamed = 3;

// A line that stands twice: the same order, address and product code, and the same pieces. Lines
// that differ in their pieces alone are an order's line split in two (the example batch has one
// such pair, 12 and 1 pieces): the picker takes both, and nothing is wrong. The very same line
// twice, though, has the picker take its pieces twice.
// The key views the table's cells, which outlive the check.
struct LineKey {
  std::string_view order;
  std::string_view address;
  std::string_view pnc;
  std::string_view pieces;

  friend bool operator==(const LineKey&, const LineKey&) = default;
};

struct LineKeyHash {
  std::size_t operator()(const LineKey& key) const {
    const std::hash<std::string_view> hash;
    std::size_t value = hash(key.order);
    for (const std::string_view part : {key.address, key.pnc, key.pieces})
      value = value * 1'000'003U ^ hash(part);
    return value;
  }
};

// The taken rows that hold the same line, as a chain through the taken rows: a hundred thousand
// rows of different lines cost no list each, and a million refused rows nothing.
struct SameLines {
  std::vector<std::size_t> takenRows;  // table rows, ascending
  std::vector<int> groupOfTaken;       // by taken row
  std::vector<int> nextOfTaken;        // by taken row: the next taken row of its group, or -1
  std::vector<int> firstOfGroup;       // by group: its first taken row
  std::vector<int> lastOfGroup;        // by group: its last taken row so far
  std::vector<std::size_t> size;       // by group: how many rows hold the line

  int TakenIndexOf(std::size_t row) const {
    return static_cast<int>(std::lower_bound(takenRows.begin(), takenRows.end(), row) -
                            takenRows.begin());
  }
  int WorksheetRowOf(int taken) const {
    return static_cast<int>(takenRows[static_cast<std::size_t>(taken)]) + 1;
  }
};

// Everything the rows are checked against, worked out once per table.
struct CheckContext {
  const CellTable& table;
  std::set<std::pair<std::size_t, std::size_t>> formulasWithoutValue;  // (row, column)
  std::size_t firstRowWithContent = 0;
  RoutePrediction route;
  WarehouseExtent extent;
  std::vector<RowVerdict> verdicts;  // by table row
  SameLines sameLines;

  const std::string& Cell(std::size_t row, std::size_t column) const {
    return CellAt(table, row, column);
  }
  bool FormulaWithoutValue(std::size_t row, std::size_t column) const {
    return formulasWithoutValue.count({row, column}) != 0;
  }
};

// Only a cell without a single character counts as empty; one that holds blanks is content.
bool RowHasContent(const CellTable& table, std::size_t row) {
  for (const std::string& cell : table[row]) {
    if (!cell.empty())
      return true;
  }
  return false;
}

// Returns the table's size when no row has content, an index that no row matches.
std::size_t FirstRowWithContent(const CellTable& table) {
  std::size_t row = 0;
  while (row < table.size() && !RowHasContent(table, row))
    ++row;
  return row;
}

LineKey KeyOf(const CellTable& table, std::size_t row) {
  return {CellAt(table, row, kOrderColumn), CellAt(table, row, kAddressColumn),
          CellAt(table, row, kPncColumn), CellAt(table, row, kPiecesColumn)};
}

SameLines FindSameLines(const CellTable& table, const std::vector<RowVerdict>& verdicts) {
  SameLines same;
  for (std::size_t row = 0; row < table.size(); ++row) {
    if (verdicts[row] == RowVerdict::Taken)
      same.takenRows.push_back(row);
  }
  const std::size_t taken = same.takenRows.size();
  same.groupOfTaken.reserve(taken);
  same.nextOfTaken.assign(taken, -1);
  std::unordered_map<LineKey, int, LineKeyHash> groupOfLine;
  groupOfLine.reserve(taken);
  for (std::size_t t = 0; t < taken; ++t) {
    const int index = static_cast<int>(t);
    const auto [found, added] = groupOfLine.emplace(KeyOf(table, same.takenRows[t]),
                                                    static_cast<int>(same.firstOfGroup.size()));
    const int group = found->second;
    same.groupOfTaken.push_back(group);
    if (added) {
      same.firstOfGroup.push_back(index);
      same.lastOfGroup.push_back(index);
      same.size.push_back(1);
      continue;
    }
    const auto g = static_cast<std::size_t>(group);
    same.nextOfTaken[static_cast<std::size_t>(same.lastOfGroup[g])] = index;
    same.lastOfGroup[g] = index;
    ++same.size[g];
  }
  return same;
}

// Turns the row index, counted from 0, into the worksheet's row number, counted from 1.
RowNote Note(const CheckContext& context, std::size_t row, NoteKind kind, std::string reason) {
  return RowNote{static_cast<int>(row) + 1, context.Cell(row, kAddressColumn),
                 context.Cell(row, kOrderColumn), kind, std::move(reason)};
}

// The last character of the text: the shortest tail that is one whole UTF-8 character.
std::string LastCharacter(const std::string& text) {
  // A UTF-8 character takes at most four bytes. For a text ending in "č" the one-byte tail is no
  // valid UTF-8 and the two-byte tail is the answer. If no tail fits, the last byte is returned
  // alone. The text must not be empty, or the size minus 1 would wrap round.
  for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
    const std::string tail = text.substr(text.size() - length);
    if (IsValidUtf8(tail) && CodePointCount(tail) == 1)
      return tail;
  }
  return text.substr(text.size() - 1);
}

const char* FieldName(AddressField field) {
  switch (field) {
    case AddressField::RackRow:
      return "řada";
    case AddressField::Section:
      return "sekce";
    case AddressField::Slot:
      return "místo";
    case AddressField::Separators:
      return "oddělovače";
  }
  return "";
}

// "sekce není číslo", "sekce a místo nejsou čísla", "řada, sekce a místo nejsou čísla".
std::string FieldsAreNoNumbers(const std::vector<AddressField>& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      text += i + 1 == fields.size() ? " a " : ", ";
    text += FieldName(fields[i]);
  }
  return text + (fields.size() == 1 ? " není číslo" : " nejsou čísla");
}

// The reasons are tried from the most telling to the last one left. The final return takes for
// granted that an address of the right length was refused for its last letter, so a new ground for
// refusal in JudgeRow needs a branch of its own here.
std::string RefusalReason(const CheckContext& context, std::size_t row) {
  const std::string& address = context.Cell(row, kAddressColumn);
  // Asked first, because a header cell such as "Adresa" would otherwise be reported as an address
  // of 6 characters. Only the first row with content can pass for a header; a later row without a
  // number of pieces gets the reason that fits its address.
  if (row == context.firstRowWithContent && !IsNumberText(context.Cell(row, kPiecesColumn)))
    return std::string("vypadá jako řádek záhlaví") + kNotTaken;
  if (address.empty()) {
    const char* formula =
        context.FormulaWithoutValue(row, kAddressColumn) ? kFormulaWithoutValue : "";
    return std::string("adresa chybí") + formula + kNotTaken;
  }
  // Characters are counted, not bytes: "08-07-01č" has 10 bytes but 9 characters, so it is told
  // that its last letter is wrong and not its length.
  const std::size_t characters = CodePointCount(address);
  if (characters != kAddressLength) {
    return "adresa má " + CzechCount(static_cast<long long>(characters), "znak", "znaky", "znaků") +
           " místo 9" + kNotTaken;
  }
  return "adresa nekončí písmenem a, b nebo c, ale " + QuotedCell(LastCharacter(address)) +
         kNotTaken;
}

std::string SkipReason(const CheckContext& context, std::size_t row) {
  // Comes before the general reason, which would not tell the user that the cell holds a formula.
  if (context.FormulaWithoutValue(row, kPiecesColumn))
    return std::string("v počtu kusů je vzorec bez uložené hodnoty") + kSkipped;
  return std::string("počet kusů je prázdný") + kSkipped;
}

// Why the route will not reach a position that it names as not on the route. The route reads the
// rack row of every line, so a line it did not stop on has a rack row that is a number.
std::string OffRouteReason(const CheckContext& context, const std::string& address,
                           const std::vector<AddressField>& noNumbers) {
  // RackRowOf throws ConversionError for a field that is no number, so this test must stand before
  // the call.
  if (std::find(noNumbers.begin(), noNumbers.end(), AddressField::RackRow) != noNumbers.end())
    return std::string("k pozici nevede žádná cesta") + kNotOnRoute;
  const int row = RackRowOf(address);
  const std::string rowText = "řada " + FormatInt(row);
  if (!context.extent.HasRackRow(row))
    return rowText + " ve skladu není" + kNotOnRoute;
  // Goes from the whole row to the single place: first a row that has neither an aisle nor any
  // place in the map, then one that is in the map but lacks this place. A row with an aisle gets
  // the general reason at the end.
  if (AisleOfRowNumber(row) == 0 && !context.extent.HasMapPlaces(row))
    return rowText + " nemá uličku ani místa na mapě" + kNotOnRoute;
  if (AisleOfRowNumber(row) == 0)
    return rowText + " nemá uličku a pozice není na mapě" + kNotOnRoute;
  return std::string("k pozici nevede žádná cesta") + kNotOnRoute;
}

// Sections and slots that the warehouse does not have; a field that is no number is told apart.
void AddPlaceOutsideTheWarehouse(const CheckContext& context, std::size_t row,
                                 const std::vector<AddressField>& noNumbers, RowNoteRuns& notes) {
  const std::string& address = context.Cell(row, kAddressColumn);
  const auto readable = [&noNumbers](AddressField field) {
    return std::find(noNumbers.begin(), noNumbers.end(), field) == noNumbers.end();
  };
  if (readable(AddressField::Section)) {
    const int section = SectionOf(address);
    const int last =
        readable(AddressField::RackRow) ? context.extent.LastSection(RackRowOf(address)) : 0;
    if (section < 1) {
      notes.Add(Note(context, row, NoteKind::suspicious,
                     "sekce " + FormatInt(section) + " ve skladu není"));
    } else if (last > 0 && section > last) {
      notes.Add(Note(context, row, NoteKind::suspicious,
                     "sekce " + FormatInt(section) + " ve skladu není (poslední sekce řady " +
                         FormatInt(RackRowOf(address)) + " je " + FormatInt(last) + ")"));
    }
  }
  if (readable(AddressField::Slot)) {
    const int slot = SlotOf(address);
    if (slot < WarehouseExtent::kFirstSlot || slot > WarehouseExtent::kLastSlot) {
      notes.Add(Note(context, row, NoteKind::suspicious,
                     "místo " + FormatInt(slot) + " ve skladu není (místa jsou 1 až 9)"));
    }
  }
}

// "vyplněné buňky i za sloupcem E (F, G); nejsou sloupce posunuté?"
std::optional<std::string> ExtraCells(const CheckContext& context, std::size_t row) {
  const CellRow& cells = context.table[row];
  std::size_t filled = 0;
  std::string text;
  for (std::size_t column = kBatchColumnCount; column < cells.size(); ++column) {
    if (cells[column].empty())
      continue;
    if (filled == 0) {
      text = "vyplněné buňky i za sloupcem E (";
    } else if (filled < kExtraColumnsNamed) {
      text += ", ";
    } else {
      text += ", …";
      break;
    }
    text += ColumnName(column);
    ++filled;
  }
  if (filled == 0)
    return std::nullopt;
  return text + "); nejsou sloupce posunuté?";
}

// Adds to the message that the cell holds a formula without a stored value, so the user does not
// look for a cell that was left blank.
std::string EmptyCell(const CheckContext& context, std::size_t row, std::size_t column,
                      const char* what) {
  return std::string(what) + (context.FormulaWithoutValue(row, column) ? kFormulaWithoutValue : "");
}

void AddSuspicions(const CheckContext& context, std::size_t row,
                   const std::vector<AddressField>& noNumbers, bool stopping, RowNoteRuns& notes) {
  if (!noNumbers.empty() && !stopping)
    notes.Add(Note(context, row, NoteKind::suspicious, FieldsAreNoNumbers(noNumbers)));
  // Where the route never asks the map for the place, other separators do not stop it; the
  // picker still reads an address that is not written as the warehouse writes it.
  const std::string& address = context.Cell(row, kAddressColumn);
  if (noNumbers.empty() && !stopping && !HasHyphenSeparators(address))
    notes.Add(Note(context, row, NoteKind::suspicious, kSeparatorsNoHyphens));
  AddPlaceOutsideTheWarehouse(context, row, noNumbers, notes);
  if (std::optional<std::string> pieces = PiecesProblem(context.Cell(row, kPiecesColumn)))
    notes.Add(Note(context, row, NoteKind::suspicious, std::move(*pieces)));
  if (context.Cell(row, kOrderColumn).empty()) {
    notes.Add(Note(context, row, NoteKind::suspicious,
                   EmptyCell(context, row, kOrderColumn, "číslo objednávky chybí")));
  }
  if (context.Cell(row, kPncColumn).empty()) {
    notes.Add(Note(context, row, NoteKind::suspicious,
                   EmptyCell(context, row, kPncColumn, "kód PNC chybí")));
  }
  if (std::optional<std::string> extra = ExtraCells(context, row))
    notes.Add(Note(context, row, NoteKind::suspicious, std::move(*extra)));
  const SameLines& same = context.sameLines;
  const auto group =
      static_cast<std::size_t>(same.groupOfTaken[static_cast<std::size_t>(same.TakenIndexOf(row))]);
  if (same.size[group] > 1) {
    // Only the rows the text names are gathered: a line that stands on every one of a hundred
    // thousand rows must not cost each of them a list of all the others.
    std::vector<int> others;
    for (int other = same.firstOfGroup[group]; other >= 0 && others.size() < kRowsNamedInText;
         other = same.nextOfTaken[static_cast<std::size_t>(other)]) {
      if (same.WorksheetRowOf(other) != static_cast<int>(row) + 1)
        others.push_back(same.WorksheetRowOf(other));
    }
    notes.Add(Note(context, row, NoteKind::suspicious,
                   "stejná objednávka, adresa, PNC i počet kusů jako " +
                       OnWorksheetRows(others, same.size[group] - 1)));
  }
}

void CheckTakenRow(const CheckContext& context, std::size_t row, RowNoteRuns& notes) {
  const std::string& address = context.Cell(row, kAddressColumn);
  const std::vector<AddressField> noNumbers = FieldsThatAreNoNumber(address);
  const bool stopping = context.route.stopping.count(address) != 0;
  if (stopping) {
    // Fields that are no numbers stop the route where it reads them; an address whose fields are
    // all numbers stops it only where the map is asked for its place.
    const std::string why =
        noNumbers.empty() ? std::string(kSeparatorsNoHyphens) : FieldsAreNoNumbers(noNumbers);
    notes.Add(Note(context, row, NoteKind::stops_route, why + kRouteStops));
  } else if (context.route.notOnRoute.count(address) != 0) {
    notes.Add(Note(context, row, NoteKind::off_route, OffRouteReason(context, address, noNumbers)));
  }
  AddSuspicions(context, row, noNumbers, stopping, notes);
}

void CheckRow(const CheckContext& context, std::size_t row, RowNoteRuns& notes) {
  switch (context.verdicts[row]) {
    case RowVerdict::Empty:
      if (RowHasContent(context.table, row) || context.FormulaWithoutValue(row, kPiecesColumn))
        notes.Add(Note(context, row, NoteKind::skipped, SkipReason(context, row)));
      return;
    case RowVerdict::Refused:
      notes.Add(Note(context, row, NoteKind::refused, RefusalReason(context, row)));
      return;
    case RowVerdict::Taken:
      CheckTakenRow(context, row, notes);
      return;
  }
}

// `known` gives the route's prediction, or none when it is still to be learned; it is asked only
// once the rest of what the rows are checked against is worked out, since it may wait for a route
// that is being computed meanwhile.
std::vector<RowNote> Check(const CellTable& table, const WorkbookFacts& facts,
                           const std::function<std::optional<RoutePrediction>()>& known) {
  // A private planner takes the rows by the very rules of the import, when the route is still to
  // be learned; otherwise only its map is read, and the lines are not copied once more.
  TPlanner loaded;
  std::vector<RowNote> workbook = WorkbookNotes(table, facts);
  CheckContext context{table, {}, FirstRowWithContent(table), {}, WarehouseExtent(loaded.Map()),
                       {},    {}};
  for (const CellPlace& place : facts.formulasWithoutValue) {
    context.formulasWithoutValue.insert(
        {static_cast<std::size_t>(place.row), static_cast<std::size_t>(place.column)});
  }
  context.verdicts.reserve(table.size());
  for (std::size_t row = 0; row < table.size(); ++row)
    context.verdicts.push_back(JudgeRow(table, row));
  context.sameLines = FindSameLines(table, context.verdicts);
  if (std::optional<RoutePrediction> route = known()) {
    context.route = std::move(*route);
  } else {
    loaded.LoadBatch(table);
    try {
      context.route = PredictRoute(loaded.BatchLines());
    } catch (const TrasorError& error) {
      // The route command fails on this batch for a reason no address explains; say so rather
      // than fail the import. It is told of the workbook: no row is to blame.
      workbook.push_back(RowNote{std::nullopt, "", "", NoteKind::workbook,
                                 std::string("trasa se nespočte: ") + error.what()});
    }
  }
  RowNoteRuns notes(std::move(workbook));
  for (std::size_t row = 0; row < table.size(); ++row)
    CheckRow(context, row, notes);
  return std::move(notes).Take();
}

RoutePrediction PredictionOf(const std::vector<std::string>& notOnRoute) {
  RoutePrediction known;
  known.notOnRoute.insert(notOnRoute.begin(), notOnRoute.end());
  return known;
}

}  // namespace

std::vector<RowNote> CheckBatch(const CellTable& table, const WorkbookFacts& facts) {
  return Check(table, facts, [] { return std::optional<RoutePrediction>(); });
}

std::vector<RowNote> CheckBatchAfterRoute(const CellTable& table, const WorkbookFacts& facts,
                                          const std::vector<std::string>& notOnRoute) {
  return Check(table, facts, [&notOnRoute] { return std::optional(PredictionOf(notOnRoute)); });
}

std::vector<RowNote> CheckBatchBesideRoute(
    const CellTable& table, const WorkbookFacts& facts,
    const std::function<const std::vector<std::string>*()>& notOnRoute) {
  return Check(table, facts, [&notOnRoute] {
    const std::vector<std::string>* named = notOnRoute();
    return named != nullptr ? std::optional(PredictionOf(*named)) : std::nullopt;
  });
}

}  // namespace trasor
