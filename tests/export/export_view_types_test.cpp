// What the views tell the file writers: names, column types, machine headers, the shown grid.
#include <gtest/gtest.h>

#include <set>

#include "ExampleViews.h"
#include "export/StoredNumber.h"

namespace trasor {
namespace {

using testing::ExampleRun;
using testing::ExampleViews;

// A number column may hold only texts that StoredNumberOf accepts; otherwise the .xlsx writer
// would store the cell as text and a spreadsheet would leave it out of sums.
TEST(ViewTypes, EveryViewOfTheExampleIsNamedAndItsNumberColumnsHoldNumbers) {
  ExampleRun run;
  std::set<std::string> names;
  for (const GridView& view : ExampleViews(run)) {
    SCOPED_TRACE(view.name);
    EXPECT_FALSE(view.name.empty());
    names.insert(view.name);
    // One type per header, so that no column falls back to text unnoticed.
    EXPECT_EQ(view.columnTypes.size(), view.ColumnCount());
    std::size_t numbers = 0;
    for (std::size_t r = 0; r < view.rows.size(); ++r) {
      for (std::size_t c = 0; c < view.ColumnCount(); ++c) {
        const std::string& cell = view.rows[r][c];
        if (view.TypeAt(r, c).kind == CellKind::Number && !cell.empty()) {
          EXPECT_TRUE(StoredNumberOf(cell, view.TypeAt(r, c))) << view.headers[c] << ": " << cell;
          ++numbers;
        }
      }
    }
    // Guards the check above, which would pass for a view whose cells are all empty or typed as
    // text.
    EXPECT_GT(numbers, 0u) << "a view without a number in the example";
  }
  // Fifteen names for fifteen views. The set drops duplicates, so two views of the same name would
  // leave it one short.
  EXPECT_EQ(names,
            (std::set<std::string>{"Trasa", "Dávka", "Pozice", "Mimo ulice", "Ulice 1", "Ulice 2",
                                   "Ulice 3", "Ulice 4", "Ulice 5", "Ulice 6", "Ulice 7", "Hranice",
                                   "Úspora", "Obsluha", "Nejkratší trasa"}));
}

// Names are what a spreadsheet user must not see changed: texts, whatever their characters.
TEST(ViewTypes, AddressesCodesAndOrderNumbersAreTexts) {
  ExampleRun run;
  const std::set<std::string> names = {"OBJEDNÁVKA", "ADRESA",  "PNC",      "POPIS",
                                       "POZICE",     "KÓD PNC", "UMÍSTĚNÍ", "NÁZEV"};
  for (const GridView& view : ExampleViews(run)) {
    for (std::size_t c = 0; c < view.ColumnCount(); ++c) {
      // Matched by header, so a column of this name is checked in whichever view it appears.
      if (names.count(view.headers[c]) > 0) {
        EXPECT_EQ(view.ColumnType(c), kTextCell) << view.name << ": " << view.headers[c];
      }
    }
  }
}

// The unit goes into the header because the number cells lose it in the file. A number without a
// unit adds nothing.
TEST(ViewTypes, MachineHeadersCarryTheUnitOfANumberColumnOnly) {
  GridView view;
  view.headers = {"POZICE", "SOUŘADNICE Z", "POČET", "ČAS", "item"};
  // One type fewer than headers: "item" has none and is treated as text.
  view.columnTypes = {kTextCell, NumberCell(Unit::Metres), NumberCell(), NumberCell(Unit::Seconds)};
  const std::vector<std::string> expected = {"POZICE", "SOUŘADNICE Z [m]", "POČET", "ČAS [s]",
                                             "item"};
  for (std::size_t c = 0; c < view.ColumnCount(); ++c)
    EXPECT_EQ(view.MachineHeader(c), expected[c]);
  // Display headers stay as the window shows them.
  EXPECT_EQ(MapView(TSeznamm{}).headers,
            (std::vector<std::string>{"POZICE", "SOUŘADNICE Z", "SOUŘADNICE X", "POSUN V Z"}));
  // The types come with the view even from an empty list, so a file without rows still names its
  // units.
  EXPECT_EQ(SavingsView(TSeznamo{}).MachineHeader(2), "ÚSPORA V MIN. [min]");
}

// A summary types its value column row by row: one override per cell, the rest as the column.
TEST(ViewTypes, ACellTypeOverridesItsColumnForThatCellAlone) {
  // No column types are set, so a cell without an override counts as text.
  GridView view;
  view.headers = {"item", "value"};
  view.rows = {{"Workbook", "batch.xlsx"}, {"Route length", "412 m"}, {"Time", "0,004 sekund"}};
  view.SetCellType(1, 1, NumberCell(Unit::Metres));
  view.SetCellType(2, 1, NumberCell(Unit::Seconds));
  EXPECT_EQ(view.TypeAt(0, 1), kTextCell);
  EXPECT_EQ(view.TypeAt(1, 1), NumberCell(Unit::Metres));
  EXPECT_EQ(view.TypeAt(1, 0), kTextCell);
  // The header ignores the overrides: the cells below it have different units, and none would fit
  // all of them.
  EXPECT_EQ(view.MachineHeader(1), "value");
  EXPECT_EQ(StoredNumberOf(view.rows[2][1], view.TypeAt(2, 1))->pointText, "0.004");
}

// The first row of the shown table is the header; the rest become rows. Types are taken over by
// column position from the view.
TEST(ViewTypes, TheShownGridKeepsTheViewsTypesAndTakesTheHandEdits) {
  TSeznamd lines;
  lines.AddData("271034", "05-03-02b", "914 521 003", "Pračka", "1", "3", "0");
  const GridView picker = PickerView(lines);
  // Differs from the view in the description, the count and the last column, and has an empty row
  // that the view lacks.
  const CellTable shown = {{"KÓD PNC", "NÁZEV", "UMÍSTĚNÍ", "POČET", "ODEBRÁNO"},
                           {"914 521 003", "Pračka bílá", "05-03-02b", "2", "ano"},
                           {"", "", "", "", ""}};
  const GridView saved = ShownGrid(shown, picker);
  EXPECT_EQ(saved.name, "Obsluha");
  EXPECT_EQ(saved.headers, shown[0]);
  // The empty row is kept, so what is saved has as many rows as the grid shows.
  ASSERT_EQ(saved.rows.size(), 2u);
  EXPECT_EQ(saved.rows[0][1], "Pračka bílá");
  // The count was changed by hand from 1 to 2 and is still typed as a number.
  EXPECT_EQ(saved.TypeAt(0, 3), NumberCell());
  EXPECT_EQ(saved.TypeAt(0, 0), kTextCell);
}

}  // namespace
}  // namespace trasor
