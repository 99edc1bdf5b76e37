// Careless and hostile input through the real trasor-cli binary, beside the hostile-input table:
// each case with its exit status, the message it must give, the run document validated against
// the schema, and where a case once took gigabytes, a memory limit set with ulimit in the
// command (the test runner's timeout guards the time).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AddressLimit.h"
#include "CliFiles.h"
#include "HostileWorkbooks.h"

// GCC 12 at -O2/-O3 takes the texts these tests build from "literal" + std::string for overlapping
// copies (the false -Wrestrict of data/CompilerWorkarounds.h, GCC bug 105329); test code only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace trasor::cli {
namespace {

namespace fs = std::filesystem;
using testing::CommandOutput;
using testing::HelperScript;
using testing::Quoted;
using testing::ScratchFolder;
using testing::SystemPython;
using trasor::testing::OdsOfTable;
using trasor::testing::ReadBytes;
using trasor::testing::Worksheet;
using trasor::testing::XlsxOfSheet;

using trasor::testing::kAddressLimitWorks;

std::string SchemaPath() {
  return std::string(TRASOR_SOURCE_DIR) + "/share/schema/trasor-run-1.schema.json";
}

// What validate_run.py says of the files; empty when the schema accepts them all.
std::string Violations(const std::vector<std::string>& files) {
  std::string command =
      SystemPython() + " " + Quoted(HelperScript("validate_run.py")) + " " + Quoted(SchemaPath());
  for (const std::string& file : files)
    command += " " + Quoted(file);
  int status = 0;
  const std::string said = CommandOutput(command + " 2>&1", &status);
  return status == 0 ? std::string() : said + "(status " + std::to_string(status) + ")";
}

struct Ran {
  int status = -1;
  std::string err;
  std::string json;  // standard output of the run with --format json
};

// Runs `trasor-cli --format json ARGS` through the shell, under `ulimit -v` when given (KiB),
// with standard input as `input` says (a shell redirection such as "< /dev/zero", "<&-").
Ran RunShell(const fs::path& folder, const std::string& args, const std::string& input,
             long addressKiB) {
  const std::string out = (folder / "stdout").string();
  const std::string err = (folder / "stderr").string();
  std::string command;
  if (addressKiB > 0 && kAddressLimitWorks)
    command += "ulimit -v " + std::to_string(addressKiB) + "; ";
  command += "exec " + Quoted(TRASOR_CLI_BINARY) + " --format json " + args + " " + input + " >" +
             Quoted(out) + " 2>" + Quoted(err);
  int status = 0;
  CommandOutput("/bin/sh -c " + Quoted(command), &status);
  return {status, ReadBytes(err), ReadBytes(out)};
}

std::string Written(const fs::path& folder, const std::string& name, const std::string& bytes) {
  const fs::path path = folder / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return Quoted(path.string());
}

std::string Csv(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows)
    text += row + "\n";
  return text;
}

// One row of five cells of "x" repeated down the whole worksheet: every row refused.
std::string MillionRefusedRows() {
  return OdsOfTable(
      "<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
      "office:value-type=\"string\" table:number-columns-repeated=\"5\"><text:p>x</text:p>"
      "</table:table-cell></table:table-row>");
}

// The same with an address of 200 characters: a million refused rows that each name it.
std::string MillionRefusedLongAddresses() {
  return OdsOfTable(
      "<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
      "office:value-type=\"string\"><text:p>x</text:p></table:table-cell><table:table-cell "
      "office:value-type=\"string\"><text:p>" +
      std::string(200, 'a') +
      "</text:p></table:table-cell><table:table-cell office:value-type=\"string\" "
      "table:number-columns-repeated=\"3\"><text:p>x</text:p></table:table-cell>"
      "</table:table-row>");
}

std::string XlsxWithPieces(const std::string& value) {
  return XlsxOfSheet(
      Worksheet("<sheetData><row><c t=\"inlineStr\"><is><t>1</t></is></c>"
                "<c t=\"inlineStr\"><is><t>05-03-02b</t></is></c>"
                "<c t=\"inlineStr\"><is><t>100</t></is></c>"
                "<c t=\"inlineStr\"><is><t>x</t></is></c><c><v>" +
                value + "</v></c></row></sheetData>"));
}

// `count` valid lines of `width` characters each (the description fills them), on places of the
// aisles: a big but honest batch.
std::string LongLines(int count, std::size_t width) {
  static const char* const kPlaces[] = {"05-03-02b", "12-20-01c", "13-05-01a", "16-14-02a",
                                        "19-05-01a", "01-10-01b", "04-25-02c", "22-26-01c"};
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * (width + 1));
  for (int i = 0; i < count; ++i) {
    std::string line =
        std::to_string(1000 + i % 997) + ";" + kPlaces[i % 8] + ";P" + std::to_string(i) + ";";
    const std::string pieces = ";" + std::to_string(1 + i % 9);
    line.append(width > line.size() + pieces.size() ? width - line.size() - pieces.size() : 1, 'd');
    text += line + pieces + "\n";
  }
  return text;
}

struct CarelessRun {
  const char* name;
  // Makes the input in the folder; gives the arguments and the standard input's redirection.
  std::function<std::pair<std::string, std::string>(const fs::path&)> make;
  int status;
  const char* stderrHas;
  long addressKiB = 0;            // ulimit -v for the run; 0: none
  std::size_t jsonAtMost = 0;     // bytes the document may take; 0: no bound
  const char* jsonHas = nullptr;  // a text the document must hold
  bool meansTheLimit = false;     // the case is what the limit does: none without it
};

void PrintTo(const CarelessRun& run, std::ostream* out) {
  *out << run.name;
}

std::function<std::pair<std::string, std::string>(const fs::path&)> File(
    const char* name, std::function<std::string()> bytes) {
  return [=](const fs::path& folder) {
    return std::pair{Written(folder, name, bytes()), std::string()};
  };
}

std::function<std::pair<std::string, std::string>(const fs::path&)> StandardInput(
    const char* redirection) {
  return [=](const fs::path&) { return std::pair{std::string("-"), std::string(redirection)}; };
}

const CarelessRun kRuns[] = {
    // Old: 1.9 GB, 142 MB of JSON, a note per row; then 224 MiB, a row of cells for each of the
    // million rows. The limits leave a thread room for its own malloc arena (128 MiB of address
    // space): without it glibc asks for one again at every allocation of that thread.
    {"MillionRefusedRows", File("million.ods", MillionRefusedRows), 3,
     "řádky 2–1048576: x — adresa má 1 znak místo 9; řádek nebyl převzat", 400'000, 1 << 20,
     "\"row\": 2, \"row_last\": 1048576"},
    // Old: 3.0 GB and 358 MB of JSON; then 445 MiB of cells, more than the limit allows. Now the
    // repeated row is held once.
    {"MillionRefusedLongAddresses", File("long.ods", MillionRefusedLongAddresses), 3,
     "aaaa — adresa má 200 znaků místo 9; řádek nebyl převzat", 400'000, 1 << 20,
     "\"row\": 2, \"row_last\": 1048576"},
    // Old: "no map place for '08/07/01c'", and a note with row null.
    {"SlashesForHyphens",
     File("slash.csv",
          [] {
            return Csv({"1;05-03-02b;P;x;1", "2;08/07/01c;P;x;1"});
          }),
     4, "oddělovače nejsou pomlčky — adresa 08/07/01c na řádku 2", 0, 0,
     "\"row\": 2, \"row_last\": 2, \"address\": \"08/07/01c\""},
    {"ExclamationForHyphen", File("bang.csv", [] { return Csv({"1;01!02-03a;P;x;1"}); }), 4,
     "řádek 1: 01!02-03a — oddělovače nejsou pomlčky; trasa se nespočte"},
    // Old: the field cut inside "０" and shown as U+FFFD.
    {"FullWidthDigits", File("wide.csv", [] { return Csv({"1;０８-０７-０１c;P;x;1"}); }), 4,
     "'０' není platné celé číslo — adresa ０８-０７-０１c na řádku 1"},
    {"EnDash", File("dash.csv", [] { return Csv({"1;08–07-01c;P;x;1"}); }), 4,
     "'–' není platné celé číslo — adresa 08–07-01c na řádku 1"},
    // Old: taken without a note.
    {"PiecesOf1e308", File("huge.xlsx", [] { return XlsxWithPieces("1e308"); }), 0,
     "počet kusů je větší než 16 777 216"},
    {"PiecesAboveAFloatsWholeCounts", File("many.xlsx", [] { return XlsxWithPieces("16777217"); }),
     0, "počet kusů je větší než 16 777 216 „16777217“"},
    // Old: "soubor je prázdný" for both, and 529 MiB read from /dev/zero.
    // Old: 7 times the file's size for the JSON document; now under 4 (one copy of each text in
    // the batch, one in the document's text, the tree between them).
    {"LongLinesAsJson", File("wide.csv", [] { return LongLines(60'000, 1000); }), 0, "", 500'000},
    // Old: time that grew faster than the lines; now linear, well within the timeout.
    {"ManyLines", File("many.csv", [] { return LongLines(200'000, 40); }), 0, ""},
    // Running out of memory is told in Czech, as an error, never as success.
    {"OutOfMemory", File("wide.csv", [] { return LongLines(60'000, 1000); }), 4,
     "nedostatek paměti pro tento sešit", 200'000, 0, nullptr, true},
    {"StandardInputAFolder", StandardInput("< /"), 1, "standardní vstup je složka"},
    {"StandardInputClosed", StandardInput("<&-"), 1, "standardní vstup je zavřený"},
    {"StandardInputWithoutEnd", StandardInput("< /dev/zero"), 1,
     "sešit je příliš velký (přes 256 MiB)", 450'000},
};

class CliCarelessInput : public ::testing::TestWithParam<CarelessRun> {};

TEST_P(CliCarelessInput, EndsInItsStatusWithACzechMessageAndAValidDocument) {
  const CarelessRun& run = GetParam();
  if (run.meansTheLimit && !kAddressLimitWorks)
    GTEST_SKIP() << "no address-space limit under a sanitizer";
  const ScratchFolder folder;
  const auto [args, input] = run.make(folder.Path());
  const Ran ran = RunShell(folder.Path(), args, input, run.addressKiB);
  EXPECT_EQ(ran.status, run.status) << ran.err;
  EXPECT_NE(ran.err.find(run.stderrHas), std::string::npos) << ran.err;
  EXPECT_EQ(ran.err.find("\xEF\xBF\xBD"), std::string::npos) << ran.err;  // no cut character
  EXPECT_EQ(ran.err.find("no map place"), std::string::npos) << ran.err;
  if (run.jsonAtMost > 0) {
    EXPECT_LE(ran.json.size(), run.jsonAtMost);
  }
  if (run.jsonHas != nullptr) {
    EXPECT_NE(ran.json.find(run.jsonHas), std::string::npos) << ran.json.substr(0, 2000);
  }
  EXPECT_EQ(Violations({(folder.Path() / "stdout").string()}), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CliCarelessInput, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// Every file of every fuzz corpus through the binary: whatever it makes of it, the document it
// writes is one the schema accepts.
TEST(CliCorpusReplay, EveryDocumentValidates) {
  const fs::path data = fs::path(TRASOR_SOURCE_DIR) / "tests/data/workbook";
  const ScratchFolder folder;
  std::vector<std::string> documents;
  for (const auto& corpus : fs::directory_iterator(data)) {
    if (!corpus.is_directory() || corpus.path().filename().string().rfind("corpus-", 0) != 0)
      continue;
    for (const auto& file : fs::directory_iterator(corpus.path())) {
      if (!file.is_regular_file())
        continue;
      const Ran ran =
          RunShell(folder.Path(), "--quiet " + Quoted(file.path().string()), "< /dev/null", 0);
      EXPECT_NE(ran.status, 2) << file.path() << "\n" << ran.err;
      EXPECT_LT(ran.status, 128) << file.path();
      const fs::path document = folder.Path() / (std::to_string(documents.size()) + ".json");
      std::ofstream(document, std::ios::binary) << ran.json;
      documents.push_back(document.string());
    }
  }
  EXPECT_GT(documents.size(), 200u);
  EXPECT_EQ(Violations(documents), "");
}

}  // namespace
}  // namespace trasor::cli
