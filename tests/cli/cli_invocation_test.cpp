/*
 * Drives the command-line program through function calls and compares exit status, standard output
 * and standard error with expected text, much of it exact Czech messages. The usual path hands a
 * list of arguments and a CliSetting (input text, terminal or not, delay of the progress line) to
 * RunCliWith, whose result holds status, out and err. Tests that need an output that fails build
 * CliStreams themselves and call RunCli. A few go straight to the helpers for standard input,
 * option suggestions and progress text. The tests share only constants, so they do not depend on
 * their order.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <streambuf>

#include "CliFiles.h"
#include "CliRunner.h"
#include "cli/ExitStatus.h"
#include "cli/HelpText.h"
#include "cli/OptionSuggestion.h"
#include "cli/ProgressLine.h"
#include "cli/StandardInput.h"
#include "planner/Messages.h"
#include "text/Utf8Text.h"

namespace trasor::cli {
namespace {

using testing::CliSetting;
using testing::Contains;
using testing::Example;
using testing::ExampleCsv;
using testing::FileText;
using testing::FirstLine;
using testing::Lines;
using testing::RunCliWith;
using testing::TestData;

// Held as a std::string so that paths and literals can be joined to it with + in the expected
// texts.
const std::string kImportOk = messages::kImportOk;

// Command lines as people and scripts type them: the exit status and the first line of standard
// error tell what happened; where given, standard output holds `out`.
TEST(CliInvocation, ExitStatusAndFirstMessage) {
  // No workbook may ever be added under this name: the rows that use it expect the status of an
  // unreadable file.
  const std::string missing = TestData("no-such-batch.xlsx");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string firstError;
    std::string in = {};   // standard input
    // The rows fill the fields by position, so one that gives this part but no input has to write
    // {} for `in`.
    std::string out = {};  // a part of standard output
  } cases[] = {
      {{ExampleCsv()}, kExitOk, kImportOk},
      {{"--spe", "0,3", ExampleCsv()},
       kExitUsage,
       "trasor-cli: neznámá volba --spe; myslel jste --speed?"},
      {{"--spe=0,3", ExampleCsv()},
       kExitUsage,
       "trasor-cli: neznámá volba --spe; myslel jste --speed?"},
      {{"--xyzzy", ExampleCsv()}, kExitUsage, "trasor-cli: neznámá volba --xyzzy"},
      {{"-qx", ExampleCsv()}, kExitUsage, "trasor-cli: neznámá volba -x"},
      {{"--spe"}, kExitUsage, "trasor-cli: neznámá volba --spe; myslel jste --speed?"},
      {{"--v"}, kExitUsage, "trasor-cli: volba --v potřebuje hodnotu"},
      {{"--v", "--jobs", "2", ExampleCsv()}, kExitUsage, "trasor-cli: volba --v potřebuje hodnotu"},
      {{"--quiet=sometimes", ExampleCsv()}, kExitUsage, "trasor-cli: volba --quiet nebere hodnotu"},
      {{"--jobs", "0", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --jobs čeká celé číslo od 1, ne '0'"},
      {{"--shortest-effort", "1001", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --shortest-effort čeká celé číslo 0 až 1000, ne '1001'"},
      {{"--shortest-effort=-1", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --shortest-effort čeká celé číslo 0 až 1000, ne '-1'"},
      {{"--aisle", "x", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --aisle čeká číslo ulice 0 až 7, ne 'x'"},
      {{"--format", "xml", ExampleCsv()},
       kExitUsage,
       "trasor-cli: neznámý formát 'xml'; vyberte text, tsv, csv, csv-cz nebo json"},
      {{},
       kExitUsage,
       "trasor-cli: chybí sešit: zadejte cestu k sešitu, nebo - pro standardní vstup"},
      // Files to write are checked before anything is planned.
      {{"-o", "vysledek.doc", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --output 'vysledek.doc': neznámá přípona; použijte .txt, .tsv, .csv, .xlsx, "
       ".json, nebo .pdf s --view picker"},
      {{"--output", "", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --output čeká název souboru, nebo - pro standardní výstup"},
      {{"-o", "seznam.pdf", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --output 'seznam.pdf': PDF je tištěný seznam pro obsluhu, patří k --view "
       "picker"},
      {{"--view", "picker", "-o", "seznam.pdf", ExampleCsv(), ExampleCsv()},
       kExitUsage,
       "trasor-cli: tištěný seznam pro obsluhu (--output .pdf) je vždy jen pro jeden sešit"},
      {{"--format", "json", "-o", "beh.csv", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --format json a --output 'beh.csv' si odporují"},
      {{"--format", "csv-cz", "-o", "trasa.xlsx", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --format csv-cz a --output 'trasa.xlsx' si odporují"},
      {{"--picture", "mapa.jpg", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --picture 'mapa.jpg': obrázek mapy má příponu .svg, .png nebo .pdf"},
      {{"--picture", "mapa.svg", ExampleCsv(), ExampleCsv()},
       kExitUsage,
       "trasor-cli: --picture kreslí mapu jednoho sešitu; s více sešity ji vynechte"},
      {{"--picture-shortest", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --picture-shortest patří k --picture"},
      {{"-o", ExampleCsv(), ExampleCsv()},
       kExitUsage,
       "trasor-cli: --output '" + ExampleCsv() + "' by přepsal sešit '" + ExampleCsv() + "'"},
      // Two spellings of one path that does not exist yet.
      {{"--picture", TestData("../data/mapa.png"), "--", TestData("mapa.png")},
       kExitUsage,
       "trasor-cli: --picture '" + TestData("../data/mapa.png") + "' by přepsal sešit '" +
           TestData("mapa.png") + "'"},
      {{"--view", "picker", "-o", "x.pdf", "--picture", "./x.pdf", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --output a --picture míří do téhož souboru 'x.pdf'"},
      {{"--view", "check", "--order", "shortest", ExampleCsv()},
       kExitUsage,
       "trasor-cli: --order patří k --view picker"},
      {{"-o", "-", "--format", "csv-cz", ExampleCsv()},
       kExitOk,
       kImportOk,
       {},
       "Délka trasy [m];782"},
      {{"--", "--v"}, kExitUnreadableWorkbook, messages::kImportFailed},
      // --help and --version win over anything wrong beside them.
      {{"--view", "tour", "--help"}, kExitOk, "", {}, "Použití: trasor-cli"},
      {{"-V", "--spe"}, kExitOk, "", {}, "trasor-cli " TRASOR_VERSION "\n"},
      {{"-qh", ExampleCsv()}, kExitOk, "", {}, "Použití: trasor-cli"},
      // --quiet: the status alone tells, also of a usage error.
      {{"-q", ExampleCsv()}, kExitOk, "", {}, "Délka trasy"},
      {{"--quiet", TestData("refused-rows.csv")}, kExitRefusedRows, ""},
      {{"-q", "--v", "0", ExampleCsv()}, kExitError, ""},
      {{"-q", "--spe", ExampleCsv()}, kExitUsage, ""},
      {{"-q", missing}, kExitUnreadableWorkbook, ""},
      // Standard input, by content as a file is.
      {{"--view", "map", "-"}, kExitOk, kImportOk, FileText(Example("xlsx")), "01-01-1"},
      {{"-"}, kExitOk, kImportOk, FileText(Example("ods")), "782 m"},
      {{"-"}, kExitUnreadableWorkbook, messages::kImportFailed, "", ""},
      // Several workbooks: each message names its workbook; the worst status counts.
      {{ExampleCsv(), missing},
       kExitUnreadableWorkbook,
       ExampleCsv() + ": " + kImportOk,
       {},
       "==> " + missing + " <=="},
      {{missing, TestData("refused-rows.csv")},
       kExitRefusedRows,
       missing + ": " + messages::kImportFailed},
      {{TestData("refused-rows.csv"), "--v", "0", ExampleCsv()},
       kExitError,
       TestData("refused-rows.csv") + ": " + messages::kImportWarning},
      {{"-", ExampleCsv()}, kExitOk, "-: " + kImportOk, FileText(Example("xls")), "==> - <=="},
  };
  for (const Case& c : cases) {
    // The label is the first argument and an ellipsis, for example "--spe …". The row without
    // arguments needs its own label, because front() on an empty vector is undefined.
    const std::string line = c.args.empty() ? "(none)" : c.args.front() + " …";
    // A new setting for each row, so the input of one row cannot reach the next.
    CliSetting setting;
    setting.in = c.in;
    const auto result = RunCliWith(c.args, setting);
    EXPECT_EQ(result.status, c.status) << line << "\n" << result.err;
    // Only the first line is compared, since a usage error is followed by a second line that
    // points to --help. For a quiet row the expected line is empty.
    EXPECT_EQ(FirstLine(result.err), c.firstError) << line;
    EXPECT_TRUE(Contains(result.out, c.out)) << line << "\n" << result.out;
  }
}

TEST(CliInvocation, StandardInputThatCannotBeReadSaysSo) {
  CliSetting setting;
  setting.in = "";
  const auto result = RunCliWith({"-"}, setting);
  EXPECT_EQ(Lines(result.err).at(1),
            "trasor-cli: sešit ze standardního vstupu nelze přečíst: soubor je prázdný")
      << result.err;
}

// One byte beyond the limit is refused at once, and nothing of it is kept.
TEST(CliInvocation, StandardInputStopsOneByteBeyondTheLimit) {
  // With a limit of 4, "abcd" is still accepted whole, while the ten letters give no bytes at all
  // rather than the first four.
  for (const auto& [text, limit, expected] :
       {std::tuple{"abcdefghij", 4, ""}, std::tuple{"abc", 4, "abc"}, std::tuple{"abcd", 4, "abcd"},
        std::tuple{"", 4, ""}}) {
    std::istringstream in(text);
    const StandardInputBytes read = ReadStandardInput(in, -1, static_cast<std::size_t>(limit));
    EXPECT_EQ(read.bytes, expected) << text;
    // The literal 4 repeats the limit that all the rows use; a row with another limit would need
    // this line changed too. The text is a plain C string, hence the conversion before size().
    EXPECT_EQ(read.failure.has_value(), std::string(text).size() > 4u) << text;
  }
  // 3 << 20 is 3145728 bytes, so this input is one byte too long. An empty optional never equals
  // the message, so the comparison also proves that a failure was reported.
  std::istringstream big(std::string((3 << 20) + 1, 'x'));
  EXPECT_EQ(ReadStandardInput(big, -1, 3 << 20).failure, "sešit je příliš velký (přes 3 MiB)");
  // Exactly the limit must pass. Comparing the size alone keeps three million letters out of a
  // failure message.
  std::istringstream exact(std::string(3 << 20, 'x'));
  EXPECT_EQ(ReadStandardInput(exact, -1, 3 << 20).bytes.size(), std::size_t{3} << 20);
}

TEST(CliInvocation, HelpFitsEightyColumns) {
  const auto help = RunCliWith({"--help"});
  ASSERT_EQ(help.status, kExitOk);
  const auto lines = Lines(help.out);
  // Has to end the test if it fails: with no lines the loop below would check nothing, and front()
  // would be undefined.
  ASSERT_GT(lines.size(), 40u);
  // The width is measured in columns, not bytes, because the Czech letters with accents take two
  // bytes each in UTF-8.
  for (const auto& line : lines)
    EXPECT_LE(DisplayWidth(line), kHelpColumns) << line;
  EXPECT_EQ(lines.front(), "Použití: trasor-cli [VOLBY] SEŠIT…");
}

TEST(CliInvocation, NearestOptionByEditDistance) {
  // Holds several short options that differ by one letter, so the cases also show which one wins:
  // "--u" is one letter away from "--v" and "--q" as well, yet has to give "--U".
  const std::vector<std::string> known = {"--v", "--speed", "--U",    "--time-per-position",
                                          "--q", "--view",  "--jobs", "--format",
                                          "-q",  "--quiet", "-h",     "--help"};
  // Distance alone does not explain all the rows. "--time" lacks 13 characters of its option but
  // is the beginning of it, and "--format=json" must match despite its value. On the other side
  // "-x" is one letter from "-q" and gets no suggestion, nor does "--", with which many of the
  // options begin. A null pointer stands for no suggestion.
  const std::pair<const char*, const char*> cases[] = {{"--spe", "--speed"},
                                                       {"--sped", "--speed"},
                                                       {"--u", "--U"},
                                                       {"--Speed", "--speed"},
                                                       {"--veiw", "--view"},
                                                       {"--jbos", "--jobs"},
                                                       {"--fromat", "--format"},
                                                       {"--time", "--time-per-position"},
                                                       {"-Q", "-q"},
                                                       {"--hlep", "--help"},
                                                       {"--format=json", "--format"},
                                                       {"--xyzzy", nullptr},
                                                       {"-x", nullptr},
                                                       {"--", nullptr}};
  for (const auto& [typed, expected] : cases) {
    const auto nearest = NearestOption(typed, known);
    // Null is tested first because it must not be compared as text. Dereferencing `nearest` in the
    // message is sound, as the message is built only when a suggestion exists. In the other branch
    // value_or turns a missing suggestion into an ordinary mismatch.
    if (expected == nullptr)
      EXPECT_FALSE(nearest) << typed << " -> " << *nearest;
    else
      EXPECT_EQ(nearest.value_or("(none)"), expected) << typed;
  }
}

// Standard error is one line per message, and a usage error with --format json is also a
// document on standard output, with every key of a run and the message in `error`.
TEST(CliInvocation, UsageErrorAsJsonDocument) {
  // --format json stands before the faulty option here, and the value "0,3" after --spe must not
  // cause a message of its own.
  const auto result = RunCliWith({"--format", "json", "--spe", "0,3", ExampleCsv()});
  EXPECT_EQ(result.status, kExitUsage);
  EXPECT_EQ(result.err,
            "trasor-cli: neznámá volba --spe; myslel jste --speed?\n"
            "Nápověda: trasor-cli --help\n");
  // Compared whole: what a run would fill in is null or an empty list, so a reader of the document
  // finds the same keys after an error.
  EXPECT_EQ(result.out,
            "{\"schema\":\"trasor-run/1\",\"workbook\":null,\"import\":null,\"parameters\":null,"
            "\"route\":[],\"route_length_m\":null,\"effort_min\":null,\"orders\":[],"
            "\"batch_lines\":[],\"not_on_route\":[],\"shortest\":null,\"route_locked\":null,"
            "\"route_ready\":null,\"picture\":null,\"messages\":[],"
            "\"error\":\"neznámá volba --spe; myslel jste --speed?\",\"elapsed_s\":null}\n");
  // The keys are those of a run, in its order.
  const auto run = RunCliWith({"--format", "json", ExampleCsv()});
  // A single run is written indented, so a top-level key is one that follows a line break and
  // exactly two blanks. Keys nested deeper, or standing further along in a line, do not match.
  const std::regex topKey("\n  \"([a-z_]+)\": ");
  std::string keys;
  for (std::sregex_iterator it(run.out.begin(), run.out.end(), topKey), end; it != end; ++it)
    keys += "\"" + (*it)[1].str() + "\":";
  std::string usageKeys;
  // The usage document has no nested objects, so a quoted name followed directly by a colon is a
  // top-level key. Values such as "trasor-run/1" are followed by a comma and stay out.
  const std::regex anyKey("\"([a-z_]+)\":");
  for (std::sregex_iterator it(result.out.begin(), result.out.end(), anyKey), end; it != end; ++it)
    usageKeys += "\"" + (*it)[1].str() + "\":";
  // The keys were joined in the order found, as in "schema":"workbook":, so a missing, additional
  // or moved key makes the strings differ.
  EXPECT_EQ(usageKeys, keys);
  // Without --format json the line stays on standard error alone.
  EXPECT_EQ(RunCliWith({"--spe", ExampleCsv()}).out, "");
}

// A value typed into a usage error is echoed so that the user sees what was wrong; an escape
// sequence in it (pasted, or a hostile script's) must not drive the terminal, nor reach the JSON
// document's message raw.
TEST(CliInvocation, EchoedValuesNeverCarryControlCharacters) {
  // Two terminal sequences: one sets the text colour to red, the other sets the window title to x
  // and ends with the bell character. Both ESC (1b) and BEL (07) must therefore be gone from the
  // echo.
  const std::string esc = "\x1b[31m\x1b]0;x\x07";
  // The sequence is placed in option values and, in two rows, in the option name itself, since
  // unknown names are echoed too.
  const std::vector<std::vector<std::string>> lines = {
      {"--view", esc},  {"--format", esc},    {"--jobs", esc},
      {"--aisle", esc}, {"--order", esc},     {"--shortest-effort", esc},
      {"--" + esc},     {"--x" + esc + "=1"}, {"--encoding", esc}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.front());
    std::vector<std::string> args = line;
    // With a workbook given, a missing one cannot be the error that is reported.
    args.push_back(ExampleCsv());
    const auto result = RunCliWith(args);
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_TRUE(Contains(result.err, "trasor-cli: ")) << result.err;
    EXPECT_EQ(result.err.find_first_of("\x1b\x07"), std::string::npos) << result.err;
    // Only the control character is replaced; the harmless rest, "[31m", stays readable and shows
    // the user what was typed.
    EXPECT_TRUE(Contains(result.err, "\xEF\xBF\xBD[31m")) << result.err;  // shown as U+FFFD
    // Here the format is itself the faulty value, so there is no valid --format json with which to
    // ask for a document.
    if (line.front() == "--format")
      continue;
    args.insert(args.begin(), {"--format", "json"});
    const auto json = RunCliWith(args);
    EXPECT_FALSE(Contains(json.out, "\\u001b")) << json.out;
    EXPECT_TRUE(Contains(json.out, "\"error\":")) << json.out;
  }
}

// ---------------------------------------------------------------------------------------------
// Several workbooks in one run.

TEST(CliSeveral, TextViewsAreHeadedByTheirWorkbook) {
  const std::string refused = TestData("refused-rows.csv");
  const auto result = RunCliWith({"--view", "savings", ExampleCsv(), refused});
  // The first workbook alone would give success; the worse status of the second one counts for the
  // run.
  EXPECT_EQ(result.status, kExitRefusedRows);
  const auto lines = Lines(result.out);
  // Stops the test before lines are read by index.
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[0], "==> " + ExampleCsv() + " <==");
  EXPECT_EQ(lines[1], "ŘÁDEK  OBJEDNÁVKA  ÚSPORA V MIN.");
  const auto second = std::find(lines.begin(), lines.end(), "==> " + refused + " <==");
  ASSERT_NE(second, lines.end());
  EXPECT_EQ(*(second - 1), "");
  // The column heading is repeated for the second workbook, unlike in the joined TSV and CSV
  // tables.
  EXPECT_EQ(*(second + 1), lines[1]);
  // The batch check's notes follow the import's message, named by their workbook too.
  EXPECT_EQ(Lines(result.err),
            (std::vector<std::string>{
                ExampleCsv() + ": " + kImportOk, refused + ": " + messages::kImportWarning,
                refused + ": řádek 2: 08-7-01c — adresa má 8 znaků místo 9; řádek nebyl převzat",
                refused + ": řádek 3: 12-20-01C — adresa nekončí písmenem a, b nebo c, ale „C“; "
                          "řádek nebyl převzat"}));
  // One workbook has no heading.
  EXPECT_EQ(FirstLine(RunCliWith({"--view", "savings", ExampleCsv()}).out), lines[1]);
}

TEST(CliSeveral, TsvAndCsvMakeOneTableWithTheWorkbookFirst) {
  const std::string outside = TestData("outside-aisles.csv");
  const auto single = RunCliWith({"--view", "nodes", "--format", "csv", outside});
  // The same workbook stands on both sides of one that cannot be read, to show that the gap adds
  // no rows and does not stop the later one.
  const auto joined =
      RunCliWith({"--view", "nodes", "--format", "csv", outside, TestData("no-such.csv"), outside});
  EXPECT_EQ(joined.status, kExitUnreadableWorkbook);
  auto singleLines = Lines(single.out);
  // Column names appear once, with the workbook's column put in front. A single table of lines H,
  // r1, r2 thus becomes SEŠIT,H and then path,r1 and path,r2, twice over.
  std::vector<std::string> expected = {"SEŠIT," + singleLines[0]};
  for (int copy = 0; copy < 2; ++copy) {
    // Starts at 1 to leave out the heading line.
    for (std::size_t i = 1; i < singleLines.size(); ++i)
      expected.push_back(outside + "," + singleLines[i]);
  }
  EXPECT_EQ(Lines(joined.out), expected);
}

// JSON Lines: one document per workbook and line, in the order given, also for one that could
// not be read.
TEST(CliSeveral, JsonLinesInTheOrderGiven) {
  const std::vector<std::string> books = {Example("xlsx"), TestData("no-such.ods"),
                                          TestData("empty-pieces.csv"), Example("ods")};
  // Three jobs for four workbooks: planning may finish in another order than the one given, but
  // the lines may not.
  std::vector<std::string> args = {"--format", "json", "--jobs", "3"};
  args.insert(args.end(), books.begin(), books.end());
  const auto result = RunCliWith(args);
  EXPECT_EQ(result.status, kExitUnreadableWorkbook);
  const auto lines = Lines(result.out);
  // The loop below indexes `lines` by the workbooks, so the counts have to agree before it runs.
  ASSERT_EQ(lines.size(), books.size());
  for (std::size_t i = 0; i < books.size(); ++i) {
    // rfind with position 0 looks only at the start, so a result of 0 means that the line begins
    // with this text. The path is pasted in as it is, which requires that it holds no character
    // that JSON escapes.
    EXPECT_EQ(lines[i].rfind("{\"schema\":\"trasor-run/1\",\"workbook\":\"" + books[i] +
                                 "\",\"import\":{\"ok\":",
                             0),
              0u)
        << lines[i].substr(0, 120);
    EXPECT_EQ(lines[i].back(), '}');
  }
  EXPECT_TRUE(Contains(lines[1], "\"import\":{\"ok\":false"));
  // A batch without positions is still a good import; the second message is what tells the user
  // that it is empty.
  EXPECT_TRUE(Contains(lines[2],
                       "\"messages\":[\"" + kImportOk + "\",\"dávka neobsahuje žádnou pozici\"]"));
}

// Takes the measured time out of each document so that two runs can be compared. The key is the
// last one, so its comma goes and the brace is put back: {"error":null,"elapsed_s":0.12} becomes
// {"error":null}. TSV text has no match and returns unchanged.
std::string WithoutElapsed(const std::string& jsonLines) {
  return std::regex_replace(jsonLines, std::regex(",\"elapsed_s\":[0-9.]+\\}"), "}");
}

// The threads change when a workbook is planned, never what is printed.
TEST(CliSeveral, JobsDoNotChangeTheOutput) {
  // Twelve good workbooks, four formats three times over, and then three with trouble, which makes
  // 15.
  std::vector<std::string> books;
  for (int copy = 0; copy < 3; ++copy) {
    for (const char* ext : {"csv", "xlsx", "xls", "ods"})
      books.push_back(Example(ext));
  }
  books.push_back(TestData("refused-rows.csv"));
  books.push_back(TestData("no-such.xlsx"));
  books.push_back(TestData("bad-address-digits.csv"));
  // The summary's computation time would differ; the picker list does not.
  for (const char* format : {"json", "tsv"}) {
    // Shared by both runs; the copies below differ only in the number of jobs.
    std::vector<std::string> args = {"--format", format, "--view", "picker"};
    args.insert(args.end(), books.begin(), books.end());
    auto serial = args;
    serial.insert(serial.begin(), {"--jobs", "1"});
    auto parallel = args;
    parallel.insert(parallel.begin(), {"--jobs", "4"});
    const auto one = RunCliWith(serial);
    const auto four = RunCliWith(parallel);
    // A missing workbook and refused rows together would give only kExitRefusedRows, as the table
    // of the first test shows, so the last workbook is needed for this status.
    EXPECT_EQ(one.status, kExitError);
    EXPECT_EQ(four.status, one.status);
    // JSON has one line for each workbook, 15 in all. TSV has one heading, 62 lines for each of
    // the twelve examples and 3 from the rest: 1 + 744 + 3 = 748.
    EXPECT_EQ(Lines(one.out).size(),
              std::string(format) == "json" ? books.size() : 1 + 12 * 62 + 3);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both long outputs on failure.
    EXPECT_TRUE(WithoutElapsed(four.out) == WithoutElapsed(one.out)) << format;
    EXPECT_EQ(four.err, one.err) << format;
  }
}

// ---------------------------------------------------------------------------------------------
// Output that cannot be written, and the progress line.

// A stream buffer that takes `room` bytes and then fails, as a full disk does.
class FullAfter : public std::streambuf {
 public:
  explicit FullAfter(std::size_t room) : room_(room) {}

 protected:
  // No buffer is ever set, so each byte written arrives here and room_ counts exactly. With 100, a
  // hundred bytes are taken and dropped and the next one returns eof, which the stream turns into
  // its bad state. The test for 0 must come before the decrement, or the unsigned count would wrap
  // round.
  int_type overflow(int_type c) override {
    if (room_ == 0)
      return traits_type::eof();
    --room_;
    return traits_type::not_eof(c);
  }

 private:
  // Bytes still accepted. Once 0 it stays 0, so the failure is lasting.
  std::size_t room_;
};

TEST(CliOutput, AFailedWriteIsAFailure) {
  // 0 fails at the first byte, 100 only after part of the text has been taken.
  for (const std::size_t room : {std::size_t{0}, std::size_t{100}}) {
    // The first list names its type so that the type of the others, given in bare braces, can be
    // deduced.
    for (const std::vector<std::string>& args : {std::vector<std::string>{ExampleCsv()},
                                                 {"--format", "json", ExampleCsv(), ExampleCsv()},
                                                 {"--help"},
                                                 {"-q", ExampleCsv()}}) {
      FullAfter full(room);
      std::ostream out(&full);
      std::istringstream in;
      std::ostringstream err;
      std::vector<const char*> argv{"trasor-cli"};
      // By reference, since argv keeps pointers into these strings; a copy would be gone after
      // each turn of the loop.
      for (const auto& arg : args)
        argv.push_back(arg.c_str());
      CliStreams streams{in, out, err, false, std::chrono::seconds(1), {}};
      EXPECT_EQ(RunCli(static_cast<int>(argv.size()), argv.data(), streams), kExitOutputFailed)
          << args[0];
      const bool quiet = args[0] == "-q";
      // Other messages may come before, so the last line is the one compared. back() is reached
      // only when there are lines, as a quiet run leaves none.
      EXPECT_EQ(Lines(err.str()).empty() ? "" : Lines(err.str()).back(),
                quiet ? "" : "trasor-cli: výstup nelze zapsat")
          << err.str();
    }
  }
}

TEST(CliOutput, TheProgramClosesItsOutputAndTellsWhy) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  // The string stream accepts everything, so only the closing function fails. It hands its reason
  // back through `error`, and ENOSPC has to appear in words at the end of the message.
  CliStreams streams{in, out, err, false, std::chrono::seconds(1), [](int& error) {
                       error = ENOSPC;
                       return false;
                     }};
  // Kept in a variable so that the pointer in argv stays valid during the call.
  const std::string workbook = ExampleCsv();
  const char* argv[] = {"trasor-cli", workbook.c_str()};
  EXPECT_EQ(RunCli(2, argv, streams), kExitOutputFailed);
  EXPECT_EQ(Lines(err.str()).back(), "trasor-cli: výstup nelze zapsat: na zařízení nezbývá místo");
}

TEST(CliOutput, ProgressLineOnlyOnATerminalAndClearedAtTheEnd) {
  const std::vector<std::string> args = {"--format",   "json",          "--jobs",      "1",
                                         ExampleCsv(), Example("xlsx"), Example("ods")};
  // The reference: the same run without a progress line. What remains after the drawings are
  // removed must equal it.
  const std::string plain = RunCliWith(args).err;
  const std::regex drawn("\r[0-9]/3 sešitů");
  // "0/3 sešitů" is ten columns wide, though it has twelve bytes, and ten blanks are what cover
  // it.
  const std::regex cleared("\r {10}\r");
  for (const bool terminal : {true, false}) {
    for (const bool quiet : {false, true}) {
      auto withQuiet = args;
      if (quiet)
        withQuiet.push_back("-q");
      CliSetting setting;
      setting.errIsTerminal = terminal;
      // No delay, so that even a short run draws its line.
      setting.progressAfter = std::chrono::milliseconds(0);
      const auto result = RunCliWith(withQuiet, setting);
      EXPECT_EQ(result.status, kExitOk);
      const bool shown = terminal && !quiet;
      EXPECT_EQ(Contains(result.err, "\r"), shown) << result.err;
      if (!shown)
        continue;
      // Each line drawn is taken away again before a message follows, and at the end.
      const auto count = [&](const std::regex& pattern) {
        return std::distance(std::sregex_iterator(result.err.begin(), result.err.end(), pattern),
                             std::sregex_iterator());
      };
      // Without this check the equality below would also hold if nothing had been drawn.
      EXPECT_GE(count(drawn), 1);
      EXPECT_EQ(count(drawn), count(cleared)) << result.err;
      EXPECT_EQ(std::regex_replace(std::regex_replace(result.err, drawn, ""), cleared, ""), plain);
    }
  }
  // A run shorter than the delay draws nothing.
  CliSetting setting;
  // An hour is never reached, so a terminal alone must not make a difference.
  setting.errIsTerminal = true;
  setting.progressAfter = std::chrono::hours(1);
  EXPECT_EQ(RunCliWith(args, setting).err, plain);
}

// One workbook whose shortest routes take a while: the line follows the search's own reports,
// how far it got and the best length so far, and is taken away before the messages.
TEST(CliOutput, ProgressLineFollowsTheShortestRouteSearch) {
  testing::ScratchFolder folder;
  const std::string batch = folder / "velka.csv";
  // Starts as a failure, so the check below cannot pass on a value that was never set.
  int status = -1;
  // The batch is made by a script whose output the shell sends to the file, hence the quoting of
  // both paths.
  testing::CommandOutput(testing::SystemPython() + " " +
                             testing::Quoted(std::string(TRASOR_SOURCE_DIR) + "/bench/make-batch") +
                             " 3000 300 1 > " + testing::Quoted(batch),
                         &status);
  ASSERT_EQ(status, 0);
  CliSetting setting;
  setting.errIsTerminal = true;
  setting.progressAfter = std::chrono::milliseconds(0);
  const auto result = RunCliWith({"--shortest-effort", "3", "--format", "json", batch}, setting);
  EXPECT_EQ(result.status, kExitOk);
  // "\rLINE\rLINE…\r   \rMESSAGE": each line redrawn in place, then blanked out and the cursor
  // back at the start before the import's message.
  std::vector<std::string> drawn;
  std::istringstream parts(result.err);
  // Splitting at carriage returns turns "\rA\rB\r  \rM\n" into an empty piece, A, B, the blanks
  // and M with its line break.
  for (std::string part; std::getline(parts, part, '\r');)
    drawn.push_back(part);
  // The least is an empty piece, one drawn line, the blanks and the message. It also keeps the
  // index size() - 2 below valid.
  ASSERT_GE(drawn.size(), 4u) << result.err;
  EXPECT_EQ(drawn.front(), "");
  EXPECT_EQ(drawn.back(), kImportOk + "\n");
  const std::string& blanked = drawn[drawn.size() - 2];
  EXPECT_EQ(blanked.find_first_not_of(' '), std::string::npos) << blanked;
  // The length is optional because early reports may have none yet. Blanks may follow, as a
  // shorter line has to cover the longer one before it.
  const std::regex line("nejkratší trasa [0-9]+ %(, zatím [0-9]+ m)? *");
  // Leaves out the empty first piece and the last two. Adding 2 to i avoids a subtraction from an
  // unsigned size.
  for (std::size_t i = 1; i + 2 < drawn.size(); ++i)
    EXPECT_TRUE(std::regex_match(drawn[i], line)) << drawn[i];
  // The pattern lets the length be absent, so this makes sure that it was shown at least once.
  EXPECT_TRUE(Contains(result.err, ", zatím ")) << result.err;
}

TEST(CliOutput, ShortestRouteProgressText) {
  ShortestProgress progress;
  EXPECT_EQ(progress.Text(), "");
  const ProgressHook hook = progress.Hook();
  // The share is cut, not rounded: 0.456 is 45.6 percent and shows as 45. Without a length the
  // second half of the text is left out.
  hook.Report({0.456, std::nullopt});
  EXPECT_EQ(progress.Text(), "nejkratší trasa 45 %");
  hook.Report({0.5, 735.4});
  EXPECT_EQ(progress.Text(), "nejkratší trasa 50 %, zatím 735 m");
  EXPECT_EQ(WorkbooksDone(3, 12), "3/12 sešitů");
}

}  // namespace
}  // namespace trasor::cli
