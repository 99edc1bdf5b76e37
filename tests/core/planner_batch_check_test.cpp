#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RandomBatch.h"
#include "data/NumberText.h"
#include "data/RowNote.h"
#include "data/WorkbookFacts.h"
#include "planner/CheckBatch.h"
#include "planner/TPlanner.h"
#include "warehouse/AddressFieldError.h"

namespace trasor {
namespace {

// One note as the tests compare it: worksheet row (0 for a workbook note), kind and reason.
struct Said {
  int row;
  NoteKind kind;
  std::string reason;

  friend bool operator==(const Said&, const Said&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Said& said) {
    return out << said.row << " " << JsonName(said.kind) << " " << said.reason;
  }
};

std::vector<Said> WhatIsSaid(const std::vector<RowNote>& notes) {
  std::vector<Said> said;
  for (const RowNote& note : notes)
    said.push_back({note.row.value_or(0), note.kind, note.reason});
  return said;
}

CellRow Line(const char* order, const char* address, const char* pnc, const char* pieces) {
  return {order, address, pnc, "popis", pieces};
}

constexpr NoteKind kRefused = NoteKind::refused;
constexpr NoteKind kStops = NoteKind::stops_route;
constexpr NoteKind kOff = NoteKind::off_route;
constexpr NoteKind kSuspicious = NoteKind::suspicious;
constexpr NoteKind kSkipped = NoteKind::skipped;
constexpr NoteKind kWorkbook = NoteKind::workbook;

// Each row of the worksheet with what the check says of it; the row number is its place here.
TEST(CheckBatchTest, SaysOfEveryRowWhatHappensToIt) {
  const struct {
    CellRow cells;
    std::vector<std::pair<NoteKind, std::string>> notes;
  } rows[] = {
      {{"OBJEDNÁVKA", "ADRESA", "PNC", "POPIS", "KUSŮ"},
       {{kRefused, "vypadá jako řádek záhlaví; řádek nebyl převzat"}}},
      {Line("1", "05-05-01a", "P1", "3"),
       {{kSuspicious, "stejná objednávka, adresa, PNC i počet kusů jako na řádku 33"}}},
      {Line("1", "8-07-01c", "P", "1"),
       {{kRefused, "adresa má 8 znaků místo 9; řádek nebyl převzat"}}},
      {Line("1", "08-05-01C", "P", "1"),
       {{kRefused, "adresa nekončí písmenem a, b nebo c, ale „C“; řádek nebyl převzat"}}},
      {Line("1", "", "P", "1"), {{kRefused, "adresa chybí; řádek nebyl převzat"}}},
      // Characters, not bytes: 8 characters in 9 bytes are refused, 9 in 10 taken.
      {Line("1", "08-07-éc", "P", "1"),
       {{kRefused, "adresa má 8 znaků místo 9; řádek nebyl převzat"}}},
      {Line("1", "08-07-1éc", "P", "1"), {{kStops, "místo není číslo; trasa se nespočte"}}},
      {Line("1", "08-0x-01c", "P", "1"), {{kStops, "sekce není číslo; trasa se nespočte"}}},
      {Line("1", "xx-yy-zzc", "P", "1"),
       {{kStops, "řada, sekce a místo nejsou čísla; trasa se nespočte"}}},
      {Line("1", "23-05-01a", "P", "1"),
       {{kOff, "řada 23 ve skladu není; pozice nebude na trase"}}},
      {Line("1", "06-03-01b", "P", "1"),
       {{kOff, "řada 6 nemá uličku ani místa na mapě; pozice nebude na trase"}}},
      {Line("1", "20-05-01a", "P", "1"),
       {{kOff, "řada 20 nemá uličku ani místa na mapě; pozice nebude na trase"}}},
      {Line("1", "07-10-01a", "P", "1"),
       {{kOff, "řada 7 nemá uličku a pozice není na mapě; pozice nebude na trase"},
        {kSuspicious, "sekce 10 ve skladu není (poslední sekce řady 7 je 7)"}}},
      {Line("1", "01-35-01a", "P", "1"),
       {{kOff, "k pozici nevede žádná cesta; pozice nebude na trase"},
        {kSuspicious, "sekce 35 ve skladu není (poslední sekce řady 1 je 34)"}}},
      // The route never reads the section of a rack row without map places: no stop, but a typo.
      {Line("1", "06-0x-01c", "P", "1"),
       {{kOff, "řada 6 nemá uličku ani místa na mapě; pozice nebude na trase"},
        {kSuspicious, "sekce není číslo"}}},
      {Line("1", "05-03-99b", "P", "1"),
       {{kSuspicious, "místo 99 ve skladu není (místa jsou 1 až 9)"}}},
      {Line("1", "05-03-00b", "P", "1"),
       {{kSuspicious, "místo 0 ve skladu není (místa jsou 1 až 9)"}}},
      {Line("1", "05-00-01a", "P", "1"), {{kSuspicious, "sekce 0 ve skladu není"}}},
      {Line("1", "05-30-01b", "P", "1"),
       {{kSuspicious, "sekce 30 ve skladu není (poslední sekce řady 5 je 29)"}}},
      {Line("1", "05-06-01a", "P", "0"), {{kSuspicious, "počet kusů je 0"}}},
      {Line("1", "05-06-01a", "P2", "-1"), {{kSuspicious, "počet kusů je záporný „-1“"}}},
      {Line("1", "05-06-01a", "P3", "1,5"), {{kSuspicious, "počet kusů není celé číslo „1,5“"}}},
      {Line("1", "05-06-01a", "P4", "1.5.2024"),
       {{kSuspicious, "počet kusů je datum nebo čas „1.5.2024“"}}},
      {Line("1", "05-06-01a", "P5", "True"),
       {{kSuspicious, "počet kusů je logická hodnota „True“"}}},
      {Line("1", "05-06-01a", "P6", "#DIV/0!"),
       {{kSuspicious, "počet kusů je chybová hodnota „#DIV/0!“"}}},
      {Line("1", "05-06-01a", "P7", "abc"), {{kSuspicious, "počet kusů „abc“ není číslo"}}},
      // A float holds whole counts exactly up to 2^24; a number cell of 1e308 is no count.
      {Line("1", "05-06-01a", "P8", "16777216"), {}},
      {Line("1", "05-06-01a", "P9", "16777217"),
       {{kSuspicious, "počet kusů je větší než 16 777 216 „16777217“"}}},
      {{"1", "05-06-01a", "PA", "popis", "1" + std::string(308, '0')},
       {{kSuspicious,
         "počet kusů je větší než 16 777 216 „1000000000000000000000000000000000000000…“"}}},
      // Numbers in every field, but the map key that the cross row is looked up by is "08/07/3".
      {Line("1", "08/07/01c", "P", "1"),
       {{kStops, "oddělovače nejsou pomlčky; trasa se nespočte"}}},
      // An aisle place whose map place the route never asks for: taken, and said to look wrong.
      {Line("1", "13/05/01a", "P", "1"), {{kSuspicious, "oddělovače nejsou pomlčky"}}},
      {Line("", "05-07-01a", "", " 12"),
       {{kSuspicious, "číslo objednávky chybí"}, {kSuspicious, "kód PNC chybí"}}},
      {Line("1", "05-05-01a", "P1", "3"),
       {{kSuspicious, "stejná objednávka, adresa, PNC i počet kusů jako na řádku 2"}}},
      // The same line with other pieces: the order's line split in two, as the example has one.
      {Line("1", "05-05-01a", "P1", "4"), {}},
      // A "," CSV whose description held "1,7 l": the pieces moved one column on.
      {{"7", "05-08-01a", "P", "Konvice 1", "7 l", "2"},
       {{kSuspicious, "počet kusů „7 l“ není číslo"},
        {kSuspicious, "vyplněné buňky i za sloupcem E (F); nejsou sloupce posunuté?"}}},
      {Line("1", "05-09-01a", "P", ""), {{kSkipped, "počet kusů je prázdný; řádek se přeskočí"}}},
      {{}, {}},
      {{"", "", "", "", "", "", "poznámka"},
       {{kSkipped, "počet kusů je prázdný; řádek se přeskočí"}}},
      {{"OBJEDNÁVKA", "ADRESA", "PNC", "POPIS", "KUSŮ"},
       {{kRefused, "adresa má 6 znaků místo 9; řádek nebyl převzat"}}},
      {Line("1", "05-10-01a", "P", "2"), {}},
  };
  CellTable table;
  std::vector<Said> expected;
  for (const auto& row : rows) {
    table.push_back(row.cells);
    for (const auto& [kind, reason] : row.notes)
      expected.push_back({static_cast<int>(table.size()), kind, reason});
  }
  EXPECT_EQ(WhatIsSaid(CheckBatch(table, WorkbookFacts())), expected);
}

// Consecutive rows of which the same is said are one note over the run; what differs along it
// (another reason, a row without the note) ends the run.
TEST(CheckBatchTest, ConsecutiveRowsWithTheSameNoteAreOneRun) {
  const struct {
    const char* what;
    CellTable table;
    std::vector<RowNote> notes;
  } cases[] = {
      {"same cells",
       {Line("1", "x", "P", "1"), Line("1", "x", "P", "1"), Line("1", "x", "P", "1")},
       {{1, "x", "1", kRefused, "adresa má 1 znak místo 9; řádek nebyl převzat", 3}}},
      {"the address differs, the reason not",
       {Line("1", "x", "P", "1"), Line("1", "y", "P", "1"), Line("2", "z", "P", "1")},
       {{1, "", "", kRefused, "adresa má 1 znak místo 9; řádek nebyl převzat", 3}}},
      {"another reason between",
       {Line("1", "x", "P", "1"), Line("1", "xy", "P", "1"), Line("1", "x", "P", "1")},
       {{1, "x", "1", kRefused, "adresa má 1 znak místo 9; řádek nebyl převzat"},
        {2, "xy", "1", kRefused, "adresa má 2 znaky místo 9; řádek nebyl převzat"},
        {3, "x", "1", kRefused, "adresa má 1 znak místo 9; řádek nebyl převzat"}}},
      {"a row without a note between",
       {Line("1", "x", "P", "1"), Line("1", "05-05-01a", "P", "1"), Line("1", "x", "P", "1")},
       {{1, "x", "1", kRefused, "adresa má 1 znak místo 9; řádek nebyl převzat"},
        {3, "x", "1", kRefused, "adresa má 1 znak místo 9; řádek nebyl převzat"}}},
      // Two notes a row: each runs on its own, and a run keeps its place by its first row.
      {"two notes a row, one of them goes on",
       {Line("", "05-05-01a", "", "1"), Line("", "05-06-01a", "", "2"),
        Line("", "05-07-01a", "P", "3")},
       {{1, "", "", kSuspicious, "číslo objednávky chybí", 3},
        {1, "", "", kSuspicious, "kód PNC chybí", 2}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckBatch(c.table, WorkbookFacts()), c.notes) << c.what;

  // A million refused rows are one note; the header guess keeps row 1 apart.
  const CellTable million(1 << 20, Line("x", "x", "x", "x"));
  const std::vector<RowNote> notes = CheckBatch(million, WorkbookFacts());
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].LastRow(), 1);
  EXPECT_EQ(notes[1].row, 2);
  EXPECT_EQ(notes[1].LastRow(), 1 << 20);
  EXPECT_TRUE(notes[1].Covers(4711));
  EXPECT_FALSE(notes[1].Covers(1));
}

// The same line on every row costs each row the few rows its note names, not all the others;
// from row 9 on every row names rows 1 to 8, and they are one run.
TEST(CheckBatchTest, ALineOnManyRowsNamesTheFirstOthers) {
  const CellTable table(50'000, Line("1", "05-05-01a", "P", "1"));
  const std::vector<RowNote> notes = CheckBatch(table, WorkbookFacts());
  ASSERT_EQ(notes.size(), 9u);
  EXPECT_EQ(notes[8].row, 9);
  EXPECT_EQ(notes[8].LastRow(), 50'000);
  EXPECT_EQ(notes[0].reason,
            "stejná objednávka, adresa, PNC i počet kusů jako na řádcích 2, 3, 4, 5, 6, 7, 8, 9 a "
            "dalších 49991");
  EXPECT_EQ(notes[4].reason,
            "stejná objednávka, adresa, PNC i počet kusů jako na řádcích 1, 2, 3, 4, 6, 7, 8, 9 a "
            "dalších 49991");
}

TEST(CheckBatchTest, NotesCarryTheRowsAddressAndOrder) {
  const CellTable table = {Line("4711", "08-0x-01c", "P", "1"), {}};
  const std::vector<RowNote> notes = CheckBatch(table, WorkbookFacts());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0],
            (RowNote{1, "08-0x-01c", "4711", kStops, "sekce není číslo; trasa se nespočte"}));
}

// What the reader learned besides the cells, made by hand here.
TEST(CheckBatchTest, WorkbookNotesFromTheReadersFacts) {
  const CellTable table = {Line("1", "05-05-01a", "P", "1"),
                           Line("1", "05-06-01a", "P", "1"),
                           Line("1", "05-07-01a", "P", "1"),
                           Line("1", "05-08-01a", "P", "1"),
                           {},
                           {"1", "05-09-01a", "P", "popis", ""},
                           Line("", "05-10-01a", "P", "1"),
                           {}};
  WorkbookFacts facts;
  facts.sheetNames = {"Dávka", "Souhrn", "Ceník"};
  facts.sheetReadHidden = true;
  facts.anotherSheetActive = true;
  facts.mergedRanges = {{1, 1, 3, 1}, {0, 6, 0, 7}, {6, 3, 6, 9}};
  // Planned are rows 2 to 4 and 7; 5 and 8 are empty, 6 is skipped, 41 lies beyond the table.
  facts.hiddenRows = {1, 2, 3, 4, 5, 6, 7, 40};
  facts.formulasWithoutValue = {{5, 4}, {6, 0}, {7, 4}};
  EXPECT_EQ(
      WhatIsSaid(CheckBatch(table, facts)),
      (std::vector<Said>{
          {0, kWorkbook,
           "má 3 listy, načten je první list „Dávka“; ten je skrytý; otevírá se na jiném listu"},
          {0, kWorkbook,
           "sloučené buňky B2:B4 ve sloupcích dávky; hodnotu má jen první buňka sloučení"},
          {0, kWorkbook,
           "sloučené buňky D7:J7 ve sloupcích dávky; hodnotu má jen první buňka sloučení"},
          {0, kWorkbook, "skryté řádky 2–4, 7 se plánují také"},
          {6, kSkipped, "v počtu kusů je vzorec bez uložené hodnoty; řádek se přeskočí"},
          {7, kSuspicious, "číslo objednávky chybí (vzorec bez uložené hodnoty)"},
          {8, kSkipped, "v počtu kusů je vzorec bez uložené hodnoty; řádek se přeskočí"},
      }));

  // One worksheet, shown and active: nothing to say; one of five that is not the first.
  WorkbookFacts plain;
  plain.sheetNames = {"List1"};
  EXPECT_TRUE(CheckBatch({table[0]}, plain).empty());
  WorkbookFacts fifth;
  fifth.sheetNames = {"a", "b", "c", "d", "e"};
  fifth.sheetRead = 4;
  fifth.hiddenRows = {0};
  EXPECT_EQ(WhatIsSaid(CheckBatch({table[0]}, fifth)),
            (std::vector<Said>{{0, kWorkbook, "má 5 listů, načten je list „e“"},
                               {0, kWorkbook, "skrytý řádek 1 se plánuje také"}}));
}

// The check learns what stops the route and what misses it from the route command itself; on
// batches with odd addresses among the good ones it must say exactly what the route then does.
TEST(CheckBatchTest, AgreesWithTheRouteCommand) {
  const char* const odd[] = {"08-0x-01c", "06-0x-01c", "07-05-0xa", "07-09-0xa", "05-0x-01a",
                             "12-10-xyb", "x5-10-01b", "20-05-01a", "23-01-01a", "01-35-01a",
                             "07-10-01a", "10-01-01a", "11-02-01c", "05-03-99b", "00-05-01a",
                             "08-07-1éc", "08é07-01c", "05-+3-01a", "05--3-01a", "08/07/01c",
                             "01!02-03a", "13/05/01a", "07-05/01b"};
  std::mt19937 random(2026);
  testing::RandomBatch places(7);
  for (int round = 0; round < 40; ++round) {
    CellTable table;
    const int lines = 1 + static_cast<int>(random() % 30);
    for (int i = 0; i < lines; ++i) {
      const bool oddOne = random() % 4 == 0;
      const std::string address = oddOne ? odd[random() % std::size(odd)] : places.Place();
      table.push_back({"O" + FormatInt(random() % 5), address, "P", "d", "1"});
    }
    std::set<std::string> stopping;
    std::set<std::string> offRoute;
    // A note on a run of rows speaks of the address of each of them.
    for (const RowNote& note : CheckBatch(table, WorkbookFacts())) {
      for (int row = note.row.value_or(1); row <= note.LastRow(); ++row) {
        const std::string& address = table[static_cast<std::size_t>(row - 1)][1];
        if (note.kind == kStops)
          stopping.insert(address);
        if (note.kind == kOff)
          offRoute.insert(address);
      }
    }
    TPlanner planner;
    planner.LoadBatch(table);
    try {
      const auto route = planner.ComputeRoute();
      ASSERT_TRUE(route.has_value());
      EXPECT_TRUE(stopping.empty()) << round;
      // After the route the check learns from it what it would route again for.
      EXPECT_EQ(CheckBatchAfterRoute(table, WorkbookFacts(), route->notOnRoute),
                CheckBatch(table, WorkbookFacts()))
          << round;
      EXPECT_EQ(std::set<std::string>(route->notOnRoute.begin(), route->notOnRoute.end()), offRoute)
          << round;
    } catch (const AddressFieldError& error) {
      EXPECT_EQ(stopping.count(error.Address()), 1u) << round << " " << error.what();
    }
    // Without the lines that stop it, the route runs and misses exactly what the check says.
    CellTable rest;
    for (const CellRow& row : table) {
      if (stopping.count(row[1]) == 0)
        rest.push_back(row);
    }
    TPlanner clean;
    clean.LoadBatch(rest);
    const auto route = clean.ComputeRoute();
    ASSERT_TRUE(route.has_value()) << round;
    EXPECT_EQ(std::set<std::string>(route->notOnRoute.begin(), route->notOnRoute.end()), offRoute)
        << round;
    // Each stopping address alone stops it as well.
    for (const std::string& address : stopping) {
      TPlanner alone;
      alone.LoadBatch({{"1", address, "P", "d", "1"}});
      EXPECT_THROW(alone.ComputeRoute(), AddressFieldError) << address;
    }
  }
}

// "Optimální cesta" names the address it stopped on and the worksheet rows that hold it; what it
// built until then stays.
TEST(ComputeRouteTest, AnAddressThatStopsTheRouteIsNamedWithItsRows) {
  TPlanner planner;
  const CellTable table = {Line("1", "05-05-01a", "P", "1"),
                           Line("1", "13-05-01a", "P", "1"),
                           {},
                           Line("2", "08-0x-01c", "P", "1"),
                           Line("2", "12-05-01b", "P", "1"),
                           Line("3", "08-0x-01c", "Q", "2")};
  ASSERT_TRUE(planner.LoadBatch(table));
  EXPECT_EQ(planner.WorksheetRowsOf("08-0x-01c"), (std::vector<int>{4, 6}));
  EXPECT_EQ(planner.WorksheetRowsOf("05-05-01a"), (std::vector<int>{1}));
  EXPECT_TRUE(planner.WorksheetRowsOf("05-05-01b").empty());
  try {
    planner.ComputeRoute();
    FAIL() << "the route ran";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "'0x' není platné celé číslo — adresa 08-0x-01c na řádcích 4 a 6");
  }
  EXPECT_EQ(planner.Positions().Count(), 2);  // the nodes before the address stay
  EXPECT_EQ(planner.RouteLocked(), 0);
  EXPECT_EQ(planner.RouteReady(), 0);

  // Other separators stop the route where the map is asked for the place, in Czech as well.
  planner.Reset();
  ASSERT_TRUE(planner.LoadBatch({Line("1", "05-05-01a", "P", "1"), Line("1", "08/07/01c", "P", "1"),
                                 Line("2", "08/07/01c", "P", "1")}));
  try {
    planner.ComputeRoute();
    FAIL() << "the route ran";
  } catch (const AddressFieldError& error) {
    EXPECT_STREQ(error.what(), "oddělovače nejsou pomlčky — adresa 08/07/01c na řádcích 2 a 3");
    EXPECT_EQ(error.Field(), AddressField::Separators);
  }

  // Lines set by hand have no worksheet rows: the address alone is named.
  planner.Reset();
  EXPECT_TRUE(planner.WorksheetRowsOf("08-0x-01c").empty());
  planner.BatchLines().AddData("1", "12-xx-01b", "P", "d", "1", "99999", "0");
  EXPECT_THROW(
      {
        try {
          planner.ComputeRoute();
        } catch (const AddressFieldError& error) {
          EXPECT_STREQ(error.what(), "'xx' není platné celé číslo — adresa 12-xx-01b");
          EXPECT_EQ(error.Field(), AddressField::Section);
          throw;
        }
      },
      AddressFieldError);
}

}  // namespace
}  // namespace trasor
