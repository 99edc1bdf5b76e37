/*
 * Checks the notes an import leaves about doubtful rows, from reading a file to the words shown.
 * The first tests run RunImport and RunPlan on sample files in the source tree and compare outcome
 * kinds and notes. The others build RowNote values by hand and pin down the exact Czech text of
 * the CheckView grid, of NoteLine and of NotesDetailText. A change of wording in the program
 * therefore has to be repeated here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CheckView.h"
#include "app/ImportCommand.h"
#include "app/PlanRun.h"
#include "app/RowNoteText.h"
#include "planner/TPlanner.h"

namespace trasor {
namespace {

// Built on TRASOR_SOURCE_DIR, so the tests find their files whatever directory they are run from.
std::string SourceFile(const std::string& relative) {
  return std::string(TRASOR_SOURCE_DIR) + "/" + relative;
}

// Comparing rendered lines checks order, row numbers and wording at once, and a failure prints
// readable text.
std::vector<std::string> Lines(const std::vector<RowNote>& notes) {
  std::vector<std::string> lines;
  for (const RowNote& note : notes)
    lines.push_back(NoteLine(note));
  return lines;
}

// The example has nothing to note, in every format it comes in.
TEST(RunImportTest, TheExampleHasNoNotes) {
  // One batch in four formats, each read into a fresh planner so that nothing carries over from
  // the format before.
  for (const char* ext : {"csv", "xlsx", "xls", "ods"}) {
    TPlanner planner;
    const ImportOutcome outcome = RunImport(planner, SourceFile("examples/batch.") + ext);
    EXPECT_EQ(outcome.kind, ImportOutcome::Kind::Imported) << ext;
    EXPECT_TRUE(outcome.notes.empty()) << ext << ": " << NotesDetailText(outcome.notes);
  }
}

// Through a real file the rows are the worksheet's; the import's message and batch stay.
TEST(RunImportTest, CarriesTheNotesOfTheWorkbook) {
  // Refused rows turn the outcome into a Warning; rows that are taken over but cannot be routed,
  // or are skipped, leave it Imported. In the first file "08-7-01c" has 8 characters where 9 are
  // required.
  const struct {
    const char* file;
    ImportOutcome::Kind kind;
    std::vector<std::string> lines;
  } cases[] = {
      {"tests/cli/data/refused-rows.csv",
       ImportOutcome::Kind::Warning,
       {"řádek 2: 08-7-01c — adresa má 8 znaků místo 9; řádek nebyl převzat",
        "řádek 3: 12-20-01C — adresa nekončí písmenem a, b nebo c, ale „C“; řádek nebyl převzat"}},
      {"tests/cli/data/bad-address-digits.csv",
       ImportOutcome::Kind::Imported,
       {"řádek 2: ab-cd-efc — řada, sekce a místo nejsou čísla; trasa se nespočte"}},
      {"tests/cli/data/outside-aisles.csv",
       ImportOutcome::Kind::Imported,
       {"řádek 2: 06-04-01a — řada 6 nemá uličku ani místa na mapě; pozice nebude na trase",
        "řádek 3: 09-02-02b — řada 9 nemá uličku ani místa na mapě; pozice nebude na trase"}},
      {"tests/cli/data/empty-pieces.csv",
       ImportOutcome::Kind::Imported,
       // Rows next to each other with the same note are one run; their addresses differ.
       {"řádky 1–2: počet kusů je prázdný; řádek se přeskočí"}},
  };
  for (const auto& c : cases) {
    TPlanner planner;
    const ImportOutcome outcome = RunImport(planner, SourceFile(c.file));
    EXPECT_EQ(outcome.kind, c.kind) << c.file;
    EXPECT_EQ(Lines(outcome.notes), c.lines) << c.file;
  }
  TPlanner planner;
  // A file that does not exist yields an outcome with no notes rather than an exception.
  EXPECT_TRUE(RunImport(planner, SourceFile("tests/cli/data/no-such.csv")).notes.empty());
}

// The chain checks the batch after its route, from that route; the notes are the import's own.
TEST(RunPlanTest, ChecksTheBatchAfterTheRouteWithTheImportsNotes) {
  // The list mixes clean and faulty batches, among them one whose addresses are not numbers, so
  // the notes must come through even where they say that no route is computed.
  for (const char* file :
       {"tests/cli/data/notes.csv", "tests/cli/data/bad-address-digits.csv",
        "tests/cli/data/outside-aisles.csv", "tests/cli/data/refused-rows.csv",
        "examples/batch.xlsx", "tests/data/workbook/facts/facts-openpyxl.xlsx"}) {
    // Two planners, so that the import inside RunPlan starts from the same empty state as the
    // direct one.
    TPlanner imported;
    const ImportOutcome outcome = RunImport(imported, SourceFile(file));
    TPlanner planned;
    const PlanRun run =
        RunPlan(planned, WorkbookInput{SourceFile(file), std::nullopt, {}}, EffortParams{}, false);
    // Compares whole notes, not their text, so a difference that NoteLine would not show also
    // fails.
    EXPECT_EQ(run.notes, outcome.notes) << file;
  }
}

TEST(CheckViewTest, ListsEveryNoteWithItsKindInWords) {
  // One note of each kind used here, plus a refused one whose last value ends a run of rows: 8
  // with 1048576 becomes "8–1048576" in the grid and "řádky 8–1048576" in the line.
  const std::vector<RowNote> notes = {
      {std::nullopt, "", "", NoteKind::workbook, "skryté řádky 2–4 se plánují také"},
      {2, "8-07-01c", "5001", NoteKind::refused, "adresa má 8 znaků místo 9; řádek nebyl převzat"},
      {4, "08-0x-01c", "5002", NoteKind::stops_route, "sekce není číslo; trasa se nespočte"},
      {5, "06-04-01a", "5002", NoteKind::off_route, "řada 6 …; pozice nebude na trase"},
      {6, "05-03-99b", "", NoteKind::suspicious, "číslo objednávky chybí"},
      {7, "05-09-01a", "5003", NoteKind::skipped, "počet kusů je prázdný; řádek se přeskočí"},
      {8, "x", "", NoteKind::refused, "adresa má 1 znak místo 9; řádek nebyl převzat", 1048576},
  };
  const GridView view = CheckView(notes);
  EXPECT_EQ(view.headers,
            (std::vector<std::string>{"ŘÁDEK", "ADRESA", "OBJEDNÁVKA", "CO", "PROČ"}));
  // Rows keep the order of the notes. A note on the workbook has no row number, so its first three
  // cells stay empty, and a missing order number leaves its own cell empty.
  EXPECT_EQ(
      view.rows,
      (std::vector<std::vector<std::string>>{
          {"", "", "", "sešit", "skryté řádky 2–4 se plánují také"},
          {"2", "8-07-01c", "5001", "nepřevzat", "adresa má 8 znaků místo 9; řádek nebyl převzat"},
          {"4", "08-0x-01c", "5002", "zastaví trasu", "sekce není číslo; trasa se nespočte"},
          {"5", "06-04-01a", "5002", "mimo trasu", "řada 6 …; pozice nebude na trase"},
          {"6", "05-03-99b", "", "podezřelý", "číslo objednávky chybí"},
          {"7", "05-09-01a", "5003", "přeskočen", "počet kusů je prázdný; řádek se přeskočí"},
          {"8–1048576", "x", "", "nepřevzat", "adresa má 1 znak místo 9; řádek nebyl převzat"},
      }));
  EXPECT_EQ(NoteLine(notes.back()),
            "řádky 8–1048576: x — adresa má 1 znak místo 9; řádek nebyl převzat");
  // Nothing to say still shows the headers over one empty row.
  EXPECT_EQ(CheckView({}).rows, (std::vector<std::vector<std::string>>{{"", "", "", "", ""}}));
}

TEST(NoteTextTest, OneLinePerNoteSafeForATerminalAndAShortListForTheMessageBox) {
  // The last address holds an escape character, with which a terminal would start a colour change.
  // The second note has no address, and the third belongs to no row.
  const std::vector<RowNote> notes = {
      {4, "08-0x-01c", "1", NoteKind::stops_route, "sekce není číslo; trasa se nespočte"},
      {5, "", "1", NoteKind::refused, "adresa chybí; řádek nebyl převzat"},
      {std::nullopt, "", "", NoteKind::workbook, "má 2 listy, načten je první list „A“"},
      {9, "05-\x1b[31m1a", "1", NoteKind::refused, "adresa má 8 znaků místo 9"},
  };
  // The escape character comes out as U+FFFD, the bytes EF BF BD, and the harmless "[31m" after it
  // stays as text. Without an address the dash goes too, and the order number "1" appears in no
  // line.
  EXPECT_EQ(Lines(notes), (std::vector<std::string>{
                              "řádek 4: 08-0x-01c — sekce není číslo; trasa se nespočte",
                              "řádek 5: adresa chybí; řádek nebyl převzat",
                              "sešit: má 2 listy, načten je první list „A“",
                              "řádek 9: 05-\xEF\xBF\xBD[31m1a — adresa má 8 znaků místo 9",
                          }));
  // With a limit of 2, the first two of the four notes are listed and the closing line counts the
  // other 4 − 2 = 2.
  EXPECT_EQ(NotesDetailText(notes, 2),
            "řádek 4: 08-0x-01c — sekce není číslo; trasa se nespočte\n"
            "řádek 5: adresa chybí; řádek nebyl převzat\n"
            "… a dalších 2 (Data → Kontrola dávky)");
  // A limit equal to the number of notes adds no closing line, and the default limit lets these
  // four through as well.
  EXPECT_EQ(NotesDetailText(notes, 4), NotesDetailText(notes));
  EXPECT_EQ(NotesDetailText({}), "");
}

}  // namespace
}  // namespace trasor
