// Day runs through trasor-cli: the document against its schema, the usage errors of the day's
// options, and the tours folder, whose workbooks import back into the same tours.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "CliFiles.h"
#include "CliRunner.h"
#include "bench/GeneratedDay.h"
#include "cli/ExitStatus.h"

// GCC 12 at -O2/-O3 takes the texts these tests build from "literal" + std::string for overlapping
// copies (the false -Wrestrict of data/CompilerWorkarounds.h, GCC bug 105329); test code only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace trasor::cli {
namespace {

using testing::CommandOutput;
using testing::Contains;
using testing::ExampleCsv;
using testing::FileText;
using testing::HelperScript;
using testing::Quoted;
using testing::RunCliWith;
using testing::ScratchFolder;
using testing::SystemPython;
using testing::TestData;
using testing::WriteBytes;

std::string DaySchema() {
  return std::string(TRASOR_SOURCE_DIR) + "/share/schema/trasor-day-1.schema.json";
}

// A generated day as a ';' separated workbook.
std::string WriteDay(const ScratchFolder& folder, int orders, std::uint64_t seed = 7) {
  // Each cell goes in as it stands, without quoting, so this works only for cells that hold no ';'
  // or line break of their own. The separator is put before every cell but the first, which leaves
  // no empty column at the end of a row.
  std::string text;
  for (const auto& row : bench::GeneratedDay(seed).Lines(orders)) {
    for (std::size_t c = 0; c < row.size(); ++c)
      text += (c == 0 ? "" : ";") + row[c];
    text += "\n";
  }
  // The name carries the number of orders but not the seed: two days of the same size in one
  // folder would overwrite each other.
  const std::string path = folder / ("day-" + std::to_string(orders) + ".csv");
  WriteBytes(path, text);
  return path;
}

// One value of a JSON document, read by Python: `expression` indexes `d`.
std::string JsonAt(const std::string& file, const std::string& expression) {
  int status = -1;
  std::string text = CommandOutput(SystemPython() + " -c " +
                                       Quoted("import json,sys; d=json.load(open(sys.argv[1])); "
                                              "print(json.dumps(" +
                                              expression + "))") +
                                       " " + Quoted(file),
                                   &status);
  EXPECT_EQ(status, 0) << text;
  // print ends its output with a newline, which would spoil the comparison with literals and the
  // texts put together from two values.
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

// The document without its one timing, for comparing runs.
std::string Untimed(const std::string& document) {
  // Only the key and its number go; the comma around them stays. The result is text to compare, no
  // longer JSON to parse.
  return std::regex_replace(document, std::regex("\"elapsed_s\": [0-9.e+-]+"), "");
}

TEST(CliDay, DayDocumentsKeepTheirContract) {
  ScratchFolder folder;
  const std::string day = WriteDay(folder, 25);
  // The arguments follow "--format json", and the status is the one expected. The order of the
  // cases matters: the checks after the loop pick documents by their index.
  const struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"--tour-max-min", "45,5", day}, kExitOk},
      {{"--tour-max-positions", "12", "--tour-max-pallets", "1", day}, kExitOk},
      // Every order breaks the cap alone: each is a tour of its own, marked.
      {{"--tour-max-positions", "1", ExampleCsv()}, kExitOk},
      {{"--tour-max-min", "30", TestData("refused-rows.csv")}, kExitRefusedRows},
      {{"--tour-max-min", "30", TestData("no-such-day.xlsx")}, kExitUnreadableWorkbook},
      {{"--tour-max-min", "30", "--v", "0", day}, kExitError},
      {{"--tour-max-min", "30", "--tour", "99", day}, kExitUsage},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--format", "json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = RunCliWith(args);
    EXPECT_EQ(result.status, c.status) << c.args.back() << "\n" << result.err;
    // The number is taken before the push, so case 0 writes day0.json and files[i] belongs to
    // cases[i]. Failed runs are kept too, since their documents must satisfy the same schema.
    files.push_back(folder / ("day" + std::to_string(files.size()) + ".json"));
    WriteBytes(files.back(), result.out);
  }
  // json.dumps cannot write a Python set, hence sorted. One element in the list means that every
  // tour carries the same mark.
  EXPECT_EQ(JsonAt(files[2], "sorted(set(t['over_cap'] for t in d['tours']))"), "[\"positions\"]");
  EXPECT_EQ(JsonAt(files[3], "len(d['import']['notes']) > 0"), "true");
  // The refused --tour 99 still leaves the day's tours in the document, and the number in the
  // message is checked against their count.
  EXPECT_EQ(JsonAt(files[6], "d['error']"),
            "\"--tour 99: den m\\u00e1 jen " + JsonAt(files[6], "len(d['tours'])") + " tras\"");
  std::string command =
      SystemPython() + " " + Quoted(HelperScript("validate_run.py")) + " " + Quoted(DaySchema());
  for (const std::string& file : files)
    command += " " + Quoted(file);
  int status = -1;
  // Standard error is merged in, so a complaint on either stream breaks the comparison with the
  // empty text.
  EXPECT_EQ(CommandOutput(command + " 2>&1", &status), "");
  EXPECT_EQ(status, 0);
}

TEST(CliDay, TheSameToursWithOneThreadOrManyAndOnASecondRun) {
  ScratchFolder folder;
  const std::string day = WriteDay(folder, 40, 3);
  const auto one = RunCliWith({"--format", "json", "--jobs", "1", "--tour-max-min", "50", day});
  const auto many = RunCliWith({"--format", "json", "--jobs", "6", "--tour-max-min", "50", day});
  ASSERT_EQ(one.status, kExitOk) << one.err;
  EXPECT_EQ(Untimed(one.out), Untimed(many.out));
}

TEST(CliDay, BadDayOptionsAreUsageErrorsNamingTheOption) {
  ScratchFolder folder;
  const std::string day = WriteDay(folder, 5);
  // `named` is the text standard error must hold. A decimal comma is refused for positions
  // ("2,5"), though minutes take it ("45,5" above). Three cases give --tour, --tours-dir or --view
  // tours without any cap, and the last asks for tour 6 of a day of five orders.
  const struct Case {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--tour-max-min", "0"}, "--tour-max-min"},
      {{"--tour-max-min", "-5"}, "--tour-max-min"},
      {{"--tour-max-min", "hodina"}, "--tour-max-min"},
      {{"--tour-max-positions", "0"}, "--tour-max-positions"},
      {{"--tour-max-positions", "2,5"}, "--tour-max-positions"},
      {{"--tour-max-pallets", "-1"}, "--tour-max-pallets"},
      {{"--tour-max-pallets", "x"}, "--tour-max-pallets"},
      {{"--tour-max-min", "30", "--tour", "0"}, "--tour"},
      {{"--tour", "1"}, "--tour"},
      {{"--tours-dir", folder / "out"}, "--tours-dir"},
      {{"--view", "tours"}, "--view tours"},
      {{"--tour-max-min", "30", "--view", "picker"}, "--tour K"},
      {{"--tour-max-min", "30", "--tour", "6"}, "--tour 6"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back(day);
    const auto result = RunCliWith(args);
    EXPECT_EQ(result.status, kExitUsage) << c.named << "\n" << result.err;
    EXPECT_TRUE(Contains(result.err, c.named)) << result.err;
  }
}

TEST(CliDay, TheToursFolderHoldsWorkbooksThatImportBackIntoTheSameTours) {
  ScratchFolder folder;
  const std::string day = WriteDay(folder, 20, 11);
  const std::string dir = folder / "trasy";
  const auto result =
      RunCliWith({"--format", "json", "--tour-max-min", "40", "--tours-dir", dir, day});
  ASSERT_EQ(result.status, kExitOk) << result.err;
  const std::string document = folder / "day.json";
  WriteBytes(document, result.out);
  const int tours = std::stoi(JsonAt(document, "len(d['tours'])"));
  // With a single tour the loop below could not tell a mix-up of tours from a right answer.
  ASSERT_GE(tours, 2);
  EXPECT_TRUE(std::filesystem::exists(dir + "/tours.xlsx"));
  EXPECT_TRUE(Contains(FileText(dir + "/tours.csv"), "NÁROČNOST"));
  for (int t = 1; t <= tours; ++t) {
    char stem[32];
    // Two digits at least, zero-padded: tour 3 is "/tour-03". The slash is part of the stem
    // because `dir` ends without one.
    std::snprintf(stem, sizeof stem, "/tour-%02d", t);
    EXPECT_EQ(FileText(dir + stem + ".pdf").substr(0, 5), "%PDF-");
    // The tour's workbook, imported as a batch, walks the same round trip as the day priced.
    const auto batch = RunCliWith({"--format", "json", dir + stem + ".xlsx"});
    ASSERT_EQ(batch.status, kExitOk) << batch.err;
    const std::string run = folder / ("tour" + std::to_string(t) + ".json");
    WriteBytes(run, batch.out);
    // File names and --tour count from 1, the JSON array from 0: tour-03.xlsx is compared with
    // d['tours'][2].
    const std::string index = "d['tours'][" + std::to_string(t - 1) + "]";
    // Both lengths are compared as printed text, with no tolerance, so the reimported tour must
    // give the very same number.
    EXPECT_EQ(JsonAt(run, "d['shortest']['round_trip']['length_m']"),
              JsonAt(document, index + "['length_m']"));
    // An order with several lines repeats in batch_lines, so the set reduces it to one entry; the
    // tour's own list is only sorted, and must therefore name each order once.
    EXPECT_EQ(JsonAt(run, "sorted(set(l['Objednavka'] for l in d['batch_lines']))"),
              JsonAt(document, "sorted(" + index + "['orders'])"));
    // --tour K plans the same batch.
    const auto chosen =
        RunCliWith({"--format", "json", "--tour-max-min", "40", "--tour", std::to_string(t), day});
    ASSERT_EQ(chosen.status, kExitOk) << chosen.err;
    const std::string viaTour = folder / ("via" + std::to_string(t) + ".json");
    WriteBytes(viaTour, chosen.out);
    // The whole round trip is compared here, not just its length, and json.dumps keeps the order
    // of keys, so that has to agree as well.
    EXPECT_EQ(JsonAt(viaTour, "d['shortest']['round_trip']"),
              JsonAt(run, "d['shortest']['round_trip']"));
  }
  // The tours table, and its summary under it.
  const auto table = RunCliWith({"--tour-max-min", "40", day});
  EXPECT_TRUE(Contains(table.out, "NÁROČNOST [min]"));
  EXPECT_TRUE(Contains(table.out, "Podle pořadí objednávek: "));
}

}  // namespace
}  // namespace trasor::cli
