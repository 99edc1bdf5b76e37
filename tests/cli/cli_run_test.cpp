/*
 * Runs the command line through RunCliWith and checks the exit status, standard output and
 * standard error it gives back. The text summary is read row by row with SummaryValue. TsvOf asks
 * for tab-separated output, expects kExitOk and splits the lines with Cells, so that row 0 is the
 * header and cells are addressed by column number. JSON and messages are searched as plain text or
 * compared whole, with the Czech wording spelt out in the expectations. Many figures rest on the
 * example batch (62 lines, 51 positions, 15 orders), so a change to that file or to a column order
 * shows up in several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "CliFiles.h"
#include "CliRunner.h"
#include "app/PlanRun.h"
#include "cli/ExitStatus.h"
#include "planner/Messages.h"

namespace trasor::cli {
namespace {

using testing::Contains;
using testing::ExampleCsv;
using testing::Lines;
using testing::RunCliWith;
using testing::TestData;

// The value cell of one summary row ("Délka trasy     412 m" -> "412 m").
std::string SummaryValue(const std::string& summary, const std::string& caption) {
  for (const auto& line : Lines(summary)) {
    // The two spaces after the caption belong to the match: they keep a caption from matching a
    // row whose longer caption merely begins with it, as "Pozice" would begin "Pozice dávky".
    if (line.rfind(caption + "  ", 0) == 0) {
      // Offsets count bytes, not letters: "Délka trasy" has 11 letters but takes 12 bytes in
      // UTF-8. The search starts at byte 12, skips the padding and stops at the "4" of "412 m".
      const auto start = line.find_first_not_of(' ', caption.size());
      // A row that has its caption but nothing except spaces after it gives an empty value, which
      // differs from the text returned for a row that is not there.
      return start == std::string::npos ? "" : line.substr(start);
    }
  }
  // A readable text instead of an empty string, so that a failed comparison names the missing
  // caption by itself.
  return "(no row " + caption + ")";
}

// Splits at every tab and keeps empty cells: "a\t\tb" gives "a", "" and "b", a trailing tab gives
// an empty last cell, and an empty line gives one empty cell. Column numbers therefore stay right
// when a cell in the middle or at the end is blank.
std::vector<std::string> Cells(const std::string& tsvLine) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const auto tab = tsvLine.find('\t', start);
    // Without a further tab, tab is npos and the length is a huge number; substr cuts it down to
    // the rest of the line, so the last cell needs no case of its own.
    cells.push_back(tsvLine.substr(start, tab - start));
    if (tab == std::string::npos)
      return cells;
    start = tab + 1;
  }
}

// Runs the arguments with "--format tsv" added after them and returns the lines as cells, the
// header included. Use it for runs that should succeed; tests that expect another status call
// RunCliWith themselves.
std::vector<std::vector<std::string>> TsvOf(const std::vector<std::string>& args) {
  std::vector<std::string> all = args;
  all.push_back("--format");
  all.push_back("tsv");
  const auto result = RunCliWith(all);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and so can't stand in
  // a function that returns one. After a failure the rows are still returned, so callers check the
  // size where they need certain rows.
  EXPECT_EQ(result.status, kExitOk) << result.err;
  std::vector<std::vector<std::string>> rows;
  for (const auto& line : Lines(result.out))
    rows.push_back(Cells(line));
  return rows;
}

TEST(CliRun, SummaryOfTheExample) {
  const auto result = RunCliWith({ExampleCsv()});
  ASSERT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(result.err, std::string(messages::kImportOk) + "\n");
  // These are batch lines, not rows of the file: the JSON test finds 64 rows and 62 lines in the
  // same example. The 51 positions and 15 orders below match the row counts of the nodes and
  // savings views.
  EXPECT_EQ(SummaryValue(result.out, "Řádky dávky"), "62");
  EXPECT_EQ(SummaryValue(result.out, "Pozice"), "51");
  EXPECT_EQ(SummaryValue(result.out, "Objednávky"), "15");
  EXPECT_EQ(SummaryValue(result.out, "Mimo trasu"), "0");
  const std::string length = SummaryValue(result.out, "Délka trasy");
  // The size is tested first because size() - 2 is unsigned and would wrap round on a shorter
  // text. Asking for more than 2 also demands at least one character before the unit.
  EXPECT_TRUE(length.size() > 2 && length.substr(length.size() - 2) == " m") << length;
  const std::string effort = SummaryValue(result.out, "Náročnost dávky");
  EXPECT_TRUE(effort.size() > 4 && effort.substr(effort.size() - 4) == " min") << effort;
  // The time differs from run to run, so the unit is checked and the figure is not.
  EXPECT_TRUE(Contains(SummaryValue(result.out, "Čas výpočtu"), " sekund"));
}

TEST(CliRun, RouteStartsAtTheStartPositionAndNumbersItsRows) {
  const auto rows = TsvOf({"--view", "route", ExampleCsv()});
  // Fatal, since rows 0 and 1 are indexed below and would be read past the end if the run gave no
  // rows.
  ASSERT_GT(rows.size(), 2u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"POŘADÍ", "POZICE", "HRANIČNÍ", "ULICE", "PŘED", "PO"}));
  EXPECT_EQ(rows[1][1], "08-07-01c");
  // Row 0 is the header, so the index of a row is also the number expected in it: 1, 2, 3 and so
  // on without a gap.
  for (std::size_t r = 1; r < rows.size(); ++r)
    EXPECT_EQ(rows[r][0], std::to_string(r));
}

// Every view carries the window's headers (with the units of number columns, as machine formats
// name them); the number of rows follows its list.
TEST(CliRun, EveryViewHasTheWindowsHeaders) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> headers;
    std::size_t rows;  // without the header; 0: not checked
  } cases[] = {
      {{"--view", "batch"},
       {"ŘÁDEK", "OBJEDNÁVKA", "ADRESA", "PNC", "POPIS", "KUSŮ", "POŘADÍ", "TEST"},
       62},
      {{"--view", "nodes"}, {"ŘÁDEK", "POZICE", "HRANIČNÍ", "ULICE", "PŘED", "PO"}, 51},
      {{"--view", "aisle", "--aisle", "3"}, {"POZICE", "HRANIČNÍ", "ULICE"}, 0},
      // Machine formats name the unit of a number column in its header.
      {{"--view", "map"}, {"POZICE", "SOUŘADNICE Z [m]", "SOUŘADNICE X [m]", "POSUN V Z [m]"}, 100},
      {{"--view", "savings"}, {"ŘÁDEK", "OBJEDNÁVKA", "ÚSPORA V MIN. [min]"}, 15},
      {{"--view", "picker"}, {"KÓD PNC", "NÁZEV", "UMÍSTĚNÍ", "POČET", "ODEBRÁNO"}, 62},
  };
  for (const auto& c : cases) {
    // A copy, because the cases are constant and the workbook has to be added behind the options.
    auto args = c.args;
    args.push_back(ExampleCsv());
    const auto rows = TsvOf(args);
    ASSERT_FALSE(rows.empty());
    // The second argument is the name of the view in each case, so a failure tells which view it
    // concerns. New cases need to keep "--view" and its name in front.
    EXPECT_EQ(rows[0], c.headers) << c.args[1];
    if (c.rows != 0) {
      EXPECT_EQ(rows.size() - 1, c.rows) << c.args[1];
    }
  }
}

// The aisle view lists every batch position of the aisle (rack rows 5 and 12 make aisle 3), also
// those of the order that the savings handled last.
TEST(CliRun, AisleViewListsTheWholeBatchOfThatAisle) {
  // Sets, because a position ordered on several lines occurs several times in the batch and the
  // order of the rows doesn't matter here. The header row passes through the loop too, but
  // "ADRESA" begins with neither prefix.
  std::set<std::string> expected;
  for (const auto& row : TsvOf({"--view", "batch", ExampleCsv()})) {
    const std::string& address = row[2];
    if (address.rfind("05-", 0) == 0 || address.rfind("12-", 0) == 0)
      expected.insert(address);
  }
  // Both short forms have to select the same view: --aisle without any --view, and the aisle
  // number written onto the view's name.
  for (const std::string form : {"--aisle=3", "--view=aisle3"}) {
    std::set<std::string> shown;
    const auto rows = TsvOf({form, ExampleCsv()});
    for (std::size_t r = 1; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r][2], "3");
      shown.insert(rows[r][0]);
    }
    EXPECT_EQ(shown, expected) << form;
  }
}

TEST(CliRun, AisleWithoutPositionsShowsHeaderAndOneEmptyRow) {
  const auto result =
      RunCliWith({"--view", "aisle", "--aisle", "5", TestData("outside-aisles.csv")});
  EXPECT_EQ(result.out, "POZICE  HRANIČNÍ  ULICE\n\n");
}

TEST(CliRun, SavingsAreRankedFromTheLargest) {
  // The loop below starts at 2 because row 0 is the header and row 1 has no predecessor. Equal
  // savings may follow each other.
  const auto rows = TsvOf({"--view", "savings", ExampleCsv()});
  for (std::size_t r = 2; r < rows.size(); ++r)
    EXPECT_GE(std::stoi(rows[r - 1][2]), std::stoi(rows[r][2]));
}

TEST(CliRun, PickerIsTheBatchInRouteOrder) {
  const auto batch = TsvOf({"--view", "batch", ExampleCsv()});
  const auto picker = TsvOf({"--view", "picker", ExampleCsv()});
  // Fatal, because the loop uses one index for both tables.
  ASSERT_EQ(batch.size(), picker.size());
  for (std::size_t r = 1; r < batch.size(); ++r) {
    // Picks the picker's columns out of the batch row: PNC (3), description (4), address (2) and
    // pieces (5). The last column, ODEBRÁNO, is expected to be empty.
    EXPECT_EQ(picker[r],
              (std::vector<std::string>{batch[r][3], batch[r][4], batch[r][2], batch[r][5], ""}));
    if (r > 1) {
      // Not strictly rising: several lines can lie at one position, as 62 lines over 51 positions
      // show, and then carry the same number.
      EXPECT_LE(std::stoi(batch[r - 1][6]), std::stoi(batch[r][6]));
    }
  }
}

TEST(CliRun, CsvFormatOfAView) {
  const auto result = RunCliWith({"--view", "map", "--format", "csv", ExampleCsv()});
  ASSERT_EQ(result.status, kExitOk);
  const auto lines = Lines(result.out);
  // One header and the 100 rows of the map.
  ASSERT_EQ(lines.size(), 101u);
  // CSV lines end in CR LF. Lines splits at the line feed, so the carriage return stays at the end
  // of each line and belongs to the expected text. The numbers use a decimal point, which keeps
  // them apart from the separating comma.
  EXPECT_EQ(lines[0], "POZICE,SOUŘADNICE Z [m],SOUŘADNICE X [m],POSUN V Z [m]\r");
  EXPECT_EQ(lines[1], "01-01-1,51.2,92.07,0\r");
}

TEST(CliRun, JsonDocumentHasItsKeysInOrder) {
  const auto result = RunCliWith({"--format", "json", ExampleCsv()});
  ASSERT_EQ(result.status, kExitOk) << result.err;
  // Each search begins where the previous text was found, so a text that stands earlier in the
  // document counts as missing. This checks the order as well as the presence, provided that the
  // list keeps the document's order.
  std::size_t at = 0;
  for (const char* key :
       {"\"schema\": \"trasor-run/1\"", "\"workbook\": ",
        "\"import\": {\"ok\": true, \"message\": \"Dávka byla úspěšně "
        "naimportována!\", \"rows\": 64, \"lines\": 62, \"notes\": []}",
        "\"parameters\": {\"v\": \"0,2\", \"U\": \"60\", \"W\": \"45\", \"q\": \"10\"}",
        "\"route\": [\n    {\"Pozice\": \"08-07-01c\", \"Hranicni\": \"1\", \"Ulice\": \"0\", ",
        "\"route_length_m\": ", "\"effort_min\": ", "\"orders\": [", "\"batch_lines\": [",
        "\"not_on_route\": []", "\"shortest\": ", "\"route_locked\": 1", "\"route_ready\": 1",
        "\"picture\": null", "\"messages\": [\"Dávka byla úspěšně naimportována!\"]",
        "\"error\": null", "\"elapsed_s\": "}) {
    const auto found = result.out.find(key, at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found;
  }
}

TEST(CliRun, RefusedRowsWarnAndTheRowsTakenArePlanned) {
  const auto result =
      RunCliWith({"--view", "batch", "--format", "tsv", TestData("refused-rows.csv")});
  // Refused rows have an exit status of their own, although the rows that were taken are still
  // planned and printed.
  EXPECT_EQ(result.status, kExitRefusedRows);
  EXPECT_TRUE(Contains(result.err, messages::kImportWarning)) << result.err;
  const auto lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 4u);  // header and the three rows taken
  for (std::size_t r = 1; r < lines.size(); ++r)
    EXPECT_NE(Cells(lines[r])[6], "99999") << lines[r];  // numbered by the route
}

TEST(CliRun, UnreadableWorkbook) {
  const std::string missing = TestData("no-such-batch.xlsx");
  const auto text = RunCliWith({missing});
  EXPECT_EQ(text.status, kExitUnreadableWorkbook);
  // In a text format nothing reaches standard output when the workbook can't be read, whereas the
  // JSON run below still prints a document, with an empty route and the error in it.
  EXPECT_EQ(text.out, "");
  // at() throws on an empty list, so a run without any message fails this test instead of reading
  // past the end.
  EXPECT_EQ(Lines(text.err).at(0), messages::kImportFailed);
  EXPECT_TRUE(Contains(text.err, missing));

  const auto json = RunCliWith({"--format", "json", missing});
  EXPECT_EQ(json.status, kExitUnreadableWorkbook);
  EXPECT_TRUE(Contains(json.out,
                       "\"import\": {\"ok\": false, \"message\": \"Import dávky se "
                       "nezdařil!\", \"rows\": 0, \"lines\": 0, \"notes\": []}"));
  EXPECT_TRUE(Contains(json.out, "\"route\": []"));
  EXPECT_FALSE(Contains(json.out, "\"error\": null"));
}

// v = 0 divides by zero in the effort: the route and its length stay, the effort is missing.
TEST(CliRun, DivisionByZeroKeepsTheRoute) {
  const auto result = RunCliWith({"--v", "0", ExampleCsv()});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_NE(SummaryValue(result.out, "Délka trasy"), "-");
  EXPECT_EQ(SummaryValue(result.out, "Náročnost dávky"), "-");
  const auto err = Lines(result.err);
  // Exactly the import message and the error: a second report of the same error would fail here.
  ASSERT_EQ(err.size(), 2u) << result.err;
  EXPECT_EQ(err[0], messages::kImportOk);

  // The other divisor, positions per pallet, has to behave the same way. A missing effort is null
  // in JSON and "-" in the text summary.
  const auto json = RunCliWith({"--q", "0", "--format", "json", ExampleCsv()});
  EXPECT_EQ(json.status, kExitError);
  EXPECT_TRUE(Contains(json.out, "\"effort_min\": null"));
  EXPECT_TRUE(Contains(json.out, "\"orders\": []"));
  EXPECT_TRUE(Contains(json.out, "\"route_locked\": 1"));
  EXPECT_FALSE(Contains(json.out, "\"error\": null"));
}

// An error outweighs refused rows in the exit status; both messages are shown, in order.
TEST(CliRun, ErrorAfterRefusedRowsEndsWithTheErrorStatus) {
  const auto result = RunCliWith({"--v", "0", TestData("refused-rows.csv")});
  EXPECT_EQ(result.status, kExitError);
  // Standard error is compared as a whole, so an extra, missing or moved line fails: the warning,
  // then a reason for each refused row, then the error. "08-7-01c" has 8 characters instead of 9,
  // and the capital C of row 3 doesn't count as c.
  EXPECT_EQ(Lines(result.err),
            (std::vector<std::string>{
                messages::kImportWarning,
                "řádek 2: 08-7-01c — adresa má 8 znaků místo 9; řádek nebyl převzat",
                "řádek 3: 12-20-01C — adresa nekončí písmenem a, b nebo c, ale „C“; řádek nebyl "
                "převzat",
                "Dělení nulou: rychlost pojezdu v nesmí být 0."}));
  EXPECT_NE(SummaryValue(result.out, "Délka trasy"), "-");
}

TEST(CliRun, SummaryAsTsvCarriesItsHeader) {
  const auto result = RunCliWith({"--format", "tsv", ExampleCsv()});
  const auto lines = Lines(result.out);
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[0], "POLOŽKA\tHODNOTA");
  // The workbook cell repeats the path just as it was given on the command line.
  EXPECT_EQ(lines[1], "Sešit\t" + ExampleCsv());
}

// Under the decimal comma "0.2" is no number; the message shows the form that is.
TEST(CliRun, DecimalPointIsNoNumberAndTheHintShowsTheComma) {
  // The hint is a part of the message, so the first case can pin the whole line and the others
  // just what differs. The suggested numbers, "0,2" for v and "10" for q, are the values the JSON
  // document shows for a run without these options.
  struct Case {
    std::vector<std::string> args;
    std::string hint;
  } cases[] = {
      {{"--v", "0.2"},
       "trasor-cli: --v \"0.2\" není číslo; čísla se píší s desetinnou čárkou, např. \"0,2\""},
      {{"--speed=0.2"}, "např. \"0,2\" (zde \"0,2\")"},
      {{"--q", "ten"}, "--q \"ten\" není číslo; čísla se píší s desetinnou čárkou, např. \"10\""},
      {{"--W", "4,5.0"}, "--W \"4,5.0\" není číslo"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.push_back(ExampleCsv());
    const auto result = RunCliWith(args);
    EXPECT_EQ(result.status, kExitError) << c.args[0];
    EXPECT_TRUE(Contains(result.err, c.hint)) << result.err;
    // The parameter concerns the effort, so the route and its length are still in the summary
    // although the run ends with an error.
    EXPECT_NE(SummaryValue(result.out, "Délka trasy"), "-");
  }
}

TEST(CliRun, MalformedAddressDigitsEndTheRouteCommand) {
  // "ab-cd-efc" has 9 characters and ends in c, so the import accepts it and reports success. It
  // fails later, when the route needs its row, section and place as whole numbers.
  const auto result = RunCliWith({"--format", "json", TestData("bad-address-digits.csv")});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_TRUE(Contains(result.out, "\"route\": []"));
  EXPECT_TRUE(Contains(result.out, "\"route_ready\": 0"));
  EXPECT_FALSE(Contains(result.out, "\"error\": null"));
  EXPECT_TRUE(Contains(result.err, "ab")) << result.err;

  const auto nodes = RunCliWith({"--view", "nodes", TestData("bad-address-digits.csv")});
  EXPECT_EQ(nodes.status, kExitError);
  // A view that needs the route prints nothing at all, not even its header, when the route can't
  // be computed.
  EXPECT_EQ(nodes.out, "");
  // The import message, the batch check's note on the row, and the error once.
  EXPECT_EQ(Lines(nodes.err),
            (std::vector<std::string>{
                messages::kImportOk,
                "řádek 2: ab-cd-efc — řada, sekce a místo nejsou čísla; trasa se nespočte",
                "'ab' není platné celé číslo — adresa ab-cd-efc na řádku 2"}));
}

// With no batch position the route holds the start position alone: the savings are refused, and
// the chain, which computed the route itself, says why instead of "compute the route first".
TEST(CliRun, RouteOfOneNodeRefusesTheSavings) {
  const auto result = RunCliWith({"--format", "json", TestData("empty-pieces.csv")});
  // A batch without positions is no error: the reason appears as a message and the exit status
  // stays kExitOk.
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_TRUE(Contains(result.out, "\"orders\": []"));
  EXPECT_TRUE(Contains(result.out, "\"route_locked\": 0"));
  EXPECT_TRUE(Contains(result.out, std::string("\"messages\": [\"") + messages::kImportOk +
                                       "\", \"dávka neobsahuje žádnou pozici\"]"));
  EXPECT_EQ(Lines(result.err).back(), "trasor-cli: dávka neobsahuje žádnou pozici");
  EXPECT_FALSE(Contains(result.err, messages::kRouteFirstOrders));
  const auto nodes = RunCliWith({"--view", "nodes", TestData("empty-pieces.csv")});
  EXPECT_TRUE(Contains(nodes.err, messages::kNoNodes));
  // An empty table in the text format is the header line followed by one blank line.
  EXPECT_EQ(nodes.out, "ŘÁDEK  POZICE  HRANIČNÍ  ULICE  PŘED  PO\n\n");
}

TEST(CliRun, PositionsOutsideTheAislesAreNamed) {
  const auto result = RunCliWith({TestData("outside-aisles.csv")});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  // The cell gives the number of positions first and then their addresses; with none it is just
  // "0", as in the example's summary.
  EXPECT_EQ(SummaryValue(result.out, "Mimo trasu"), "2: 06-04-01a, 09-02-02b");
}

TEST(CliRun, UsageErrors) {
  // Some of these options are valid elsewhere: --round-trip is accepted with the shortest view and
  // --order shortest with the picker view. Here they are refused because the chosen view has no
  // use for them.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--view", "tour", ExampleCsv()},
      {"--aisle", "8", ExampleCsv()},
      {"--format", "xml", ExampleCsv()},
      {"--view", "route", "--aisle", "2", ExampleCsv()},
      {"--view", "route", "--round-trip", ExampleCsv()},
      {"--order", "shortest", ExampleCsv()},
      {"--no-such-option", ExampleCsv()},
      {"-", ExampleCsv(), "-"},
  };
  for (const auto& args : cases) {
    const auto result = RunCliWith(args);
    // The first case has no arguments, so args[0] may be read just when the list isn't empty.
    EXPECT_EQ(result.status, kExitUsage) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(result.err.empty());
  }
}

TEST(CliRun, HelpAndVersion) {
  const auto version = RunCliWith({"--version"});
  EXPECT_EQ(version.status, kExitOk);
  // TRASOR_VERSION has to be a string literal, since it is joined with its neighbours when the
  // file is compiled.
  EXPECT_EQ(version.out, "trasor-cli " TRASOR_VERSION "\n");
  const auto help = RunCliWith({"--help"});
  EXPECT_EQ(help.status, kExitOk);
  for (const char* part :
       {"--v, --speed", "--U, --time-per-position", "--W, --pallet-change",
        "--q, --positions-per-pallet", "--view", "--aisle", "--format", "--order", "--round-trip",
        "--jobs", "-q, --quiet", "-h, --help", "-V, --version",
        "Příklady:", "trasor-cli examples/batch.xlsx", "Návratový kód:"})
    EXPECT_TRUE(Contains(help.out, part)) << part;
}

// --- the shortest routes ---------------------------------------------------------------------

class CliShortest : public ::testing::Test {};

TEST_F(CliShortest, OpenPathStartsAtTheStartAndReachesEveryPosition) {
  // The same checks hold for the open path and the round trip; the return to the start is the one
  // extra demand.
  for (const bool roundTrip : {false, true}) {
    std::vector<std::string> args = {"--view", "shortest", ExampleCsv()};
    if (roundTrip)
      args.push_back("--round-trip");
    const auto rows = TsvOf(args);
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"POŘADÍ", "POZICE", "ULICE", "POZICE DÁVKY",
                                                 "ÚSEK V M [m]"}));
    EXPECT_EQ(rows[1][1], "08-07-01c");
    // Each row holds the leg that leads to it, so the start position has a leg of 0.
    EXPECT_EQ(rows[1][4], "0");
    if (roundTrip) {
      EXPECT_EQ(rows.back()[1], "08-07-01c");
    }
    // The column heading gets into the set as well, which does no harm because the set is just
    // asked for batch addresses. The batch's own header row is skipped by its first cell.
    std::set<std::string> reached;
    for (const auto& row : rows)
      reached.insert(row[1]);
    for (const auto& line : TsvOf({"--view", "batch", ExampleCsv()})) {
      if (line[0] != "ŘÁDEK") {
        EXPECT_TRUE(reached.count(line[2]) == 1) << line[2];
      }
    }
  }
}

TEST_F(CliShortest, PickerAlongTheShortestPathHoldsTheSameLines) {
  auto byRoute = TsvOf({"--view", "picker", ExampleCsv()});
  auto byShortest = TsvOf({"--view", "picker", "--order", "shortest", ExampleCsv()});
  ASSERT_EQ(byRoute.size(), byShortest.size());
  // The two orders visit the positions differently, so the rows are sorted before they are
  // compared. Comparing whole sorted tables also notices a line that is lost or doubled.
  std::sort(byRoute.begin(), byRoute.end());
  std::sort(byShortest.begin(), byShortest.end());
  EXPECT_EQ(byRoute, byShortest);
}

TEST_F(CliShortest, SummaryAndJsonCarryBothLengths) {
  const auto summary = RunCliWith({ExampleCsv()});
  // The comma after the unit shows that a remark on the quality of the route follows the length.
  EXPECT_TRUE(Contains(SummaryValue(summary.out, "Nejkratší trasa bez návratu"), " m, "));
  EXPECT_TRUE(Contains(SummaryValue(summary.out, "Nejkratší trasa s návratem"), " m, "));
  const auto json = RunCliWith({"--format", "json", ExampleCsv()});
  for (const char* part : {"\"shortest\": {\n    \"open\": {\n      \"length_m\": ",
                           "\"round_trip\": {", "\"planned_round_trip_m\": "})
    EXPECT_TRUE(Contains(json.out, part)) << part;
}

// The summary for programs names what is proven: the lower bound and the gap of each shortest
// route, beside its length; the text summary says "prokazatelně nejkratší" for a route proven the
// shortest (its bound its own length, no gap), else the gap beside "nejlepší nalezená".
TEST_F(CliShortest, SummaryNamesTheProvenGap) {
  const auto rows = TsvOf({ExampleCsv()});
  // Finds a figure by its full caption, unit included. A missing row is recorded as a failure and
  // gives -1, which then fails the range checks below too. std::stod suits these cells because
  // machine formats write a decimal point.
  const auto value = [&rows](const std::string& caption) {
    for (const auto& row : rows) {
      if (row[0] == caption)
        return std::stod(row[1]);
    }
    ADD_FAILURE() << "no row " << caption;
    return -1.0;
  };
  for (const std::string kind : {"bez návratu", "s návratem"}) {
    const std::string caption = "Nejkratší trasa " + kind;
    const double length = value(caption + " [m]");
    const double bound = value(caption + ", dolní mez [m]");
    const double gap = value(caption + ", nad optimem nejvýše [%]");
    // A second run in the text format, where the caption stands without a unit and the value
    // carries the wording about the proof.
    const std::string text = SummaryValue(RunCliWith({ExampleCsv()}).out, caption);
    EXPECT_GT(bound, 0) << kind;
    EXPECT_GE(gap, 0) << kind;
    if (Contains(text, ", prokazatelně nejkratší")) {
      EXPECT_EQ(gap, 0) << kind;
      EXPECT_NEAR(bound, length, 0.5) << kind;  // the length unrounded, to the centimetre
      // The checks below describe a route with a gap left and don't apply to a proven one.
      continue;
    }
    EXPECT_LE(bound, length) << kind;
    // The gap shown is the bound's, rounded up to a tenth of a per cent.
    EXPECT_GE(gap + 1e-9, (length / bound - 1) * 100 - 0.05) << kind;
    EXPECT_TRUE(Contains(text, ", nejlepší nalezená, ≤ ")) << text;
    EXPECT_TRUE(Contains(text, " % nad optimem")) << text;
  }
  // A batch small enough to be solved exactly is proven the shortest, with no gap to tell.
  const std::string exact =
      SummaryValue(RunCliWith({TestData("outside-aisles.csv")}).out, "Nejkratší trasa bez návratu");
  EXPECT_EQ(exact, "118 m, prokazatelně nejkratší");
}

// --shortest-effort scales the search's work: more never gives a longer route or a larger gap,
// none at all (0) only the construction; the same effort gives the same routes every time.
TEST_F(CliShortest, EffortTradesTimeForQuality) {
  // Collects the figures of both shortest routes from one run in the order of the summary: items 0
  // to 2 for the open path and 3 to 5 for the round trip.
  const auto figures = [](const std::string& effort) {
    const auto rows = TsvOf({"--shortest-effort", effort, ExampleCsv()});
    std::vector<double> values;
    for (const auto& row : rows) {
      if (row[0].rfind("Nejkratší trasa", 0) == 0)
        values.push_back(std::stod(row[1]));
    }
    return values;  // length, bound, gap; without the return and with it
  };
  const auto none = figures("0");
  const auto standard = figures("1");
  const auto more = figures("4");
  // Six figures are what the indices below rely on; another summary row beginning with "Nejkratší
  // trasa" would shift them.
  ASSERT_EQ(standard.size(), 6u);
  // Items 0 and 3 are the lengths, 2 and 5 the gaps; both may just shrink or stay as the effort
  // grows. The bounds, 1 and 4, are left out because a better bound is a larger one.
  for (const std::size_t i : {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{5}}) {
    EXPECT_GE(none[i], standard[i]) << i;
    EXPECT_GE(standard[i], more[i]) << i;
  }
  EXPECT_GT(none[2], standard[2]);  // the construction alone proves less
  EXPECT_EQ(figures("1"), standard);
  const auto json = [](const std::string& effort) {
    const auto out =
        RunCliWith({"--format", "json", "--shortest-effort", effort, ExampleCsv()}).out;
    // The elapsed time is cut out because it differs between runs; everything else in the document
    // has to be equal character for character.
    return std::regex_replace(out, std::regex("\"elapsed_s\": [0-9.]+"), "");
  };
  EXPECT_EQ(json("2"), json("2"));
}

}  // namespace
}  // namespace trasor::cli

namespace trasor::cli {
namespace {

// ISO-8859-2 and Windows-1250 share most Czech letters but not all: "Ž" is 0xAE in one and "®"
// in the other, so only the user can tell. The automatic guess reads Windows-1250.
TEST(CliRun, EncodingOfSeparatedText) {
  testing::ScratchFolder folder;
  const std::string iso = folder / "iso.csv";
  // The literal is broken after \xAE because a hex escape takes in every hex digit that follows,
  // and the "e" of "ehli" would be read as one. The file has to be written before the cases are
  // built, since one of them reads it back with FileText.
  testing::WriteBytes(iso,
                      "5001;05-03-02b;914 521 003;\xAE"
                      "ehli\xE8ka p\xF8\xEDstrojov\xE1;1\n");
  const struct Case {
    std::vector<std::string> encoding;
    int status;
    std::string description;  // POPIS of the one batch line; the error's text when it fails
    std::string in = {};      // standard input instead of the file
  } cases[] = {
      {{}, kExitOk, "®ehlička přístrojová"},
      {{"--encoding", "iso-8859-2"}, kExitOk, "Žehlička přístrojová"},
      {{"--encoding=latin2"}, kExitOk, "Žehlička přístrojová"},
      {{"--encoding", "cp1250"}, kExitOk, "®ehlička přístrojová"},
      {{"--encoding", "ISO-8859-2"}, kExitOk, "Žehlička přístrojová", testing::FileText(iso)},
      {{"--encoding", "utf-8"},
       kExitUnreadableWorkbook,
       "trasor-cli: Sešit „" + iso +
           "“ nelze přečíst: text není platné UTF-8 (řádek 1); zvolte jiné kódování"},
      {{"--encoding", "ebcdic"},
       kExitUsage,
       "trasor-cli: neznámé kódování 'ebcdic'; vyberte cp1250, iso-8859-2, utf-8 nebo auto"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.encoding;
    // A case with text for standard input passes "-" as the workbook; the others pass the file.
    args.insert(args.end(), {"--view", "batch", "--format", "tsv", c.in.empty() ? iso : "-"});
    testing::CliSetting setting;
    setting.in = c.in;
    const auto result = RunCliWith(args, setting);
    const std::string line = c.encoding.empty() ? "(auto)" : c.encoding.back();
    EXPECT_EQ(result.status, c.status) << line << "\n" << result.err;
    if (c.status == kExitOk) {
      ASSERT_EQ(Lines(result.out).size(), 2u) << line;
      // Cell 4 is POPIS. Just its first letter depends on the encoding; the other accented letters
      // of this text come out alike in both.
      EXPECT_EQ(Cells(Lines(result.out)[1])[4], c.description) << line;
    } else {
      EXPECT_TRUE(Contains(result.err, c.description)) << line << "\n" << result.err;
    }
  }
}

// What the reader learns besides the cells (other worksheets, merged cells, hidden rows,
// formulas without a value) becomes notes of the batch check: on standard error, in the JSON
// with no row for the workbook as a whole, and in the check view.
TEST(CliRun, WorkbookFactsBecomeNotes) {
  const std::string book =
      std::string(TRASOR_SOURCE_DIR) + "/tests/data/workbook/facts/facts-openpyxl.xlsx";
  const auto json = RunCliWith({"--format", "json", book});
  EXPECT_EQ(json.status, kExitOk) << json.err;
  EXPECT_TRUE(
      Contains(json.out,
               "{\"row\": null, \"row_last\": null, \"address\": \"\", \"order\": \"\", \"kind\": "
               "\"workbook\", \"reason\": \"má 2 listy, načten je první list „Dávka“; ten "
               "je skrytý; otevírá se na jiném listu\"}"))
      << json.out.substr(0, 1500);
  // The line breaks on both sides demand a complete line that isn't the first one, as the import
  // message comes before the notes.
  EXPECT_TRUE(Contains(json.err, "\nsešit: skrytý řádek 3 se plánuje také\n")) << json.err;
  const auto check = RunCliWith({"--view", "check", "--format", "tsv", book});
  const auto lines = Lines(check.out);
  // The header and five notes.
  ASSERT_EQ(lines.size(), 6u) << check.out;
  EXPECT_EQ(lines[0], "ŘÁDEK\tADRESA\tOBJEDNÁVKA\tCO\tPROČ");
  // A note on the workbook as a whole leaves row, address and order empty, where the JSON document
  // has null for the row. The next note belongs to row 2 and names it.
  EXPECT_EQ(Cells(lines[3]),
            (std::vector<std::string>{"", "", "", "sešit", "skrytý řádek 3 se plánuje také"}));
  EXPECT_EQ(Cells(lines[4])[0], "2");
}

}  // namespace
}  // namespace trasor::cli
