// Careless and hostile input through the real trasor-cli binary, as a user or a script meets it:
// every case ends in a clear message and the right exit status, none hangs (the test runner's
// timeout guards the time), no failure exits 0, and nothing that drives a terminal reaches it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "HostileWorkbooks.h"
#include "SpawnedProgram.h"
#include "TestFiles.h"

namespace trasor {
namespace {

using namespace trasor::testing;
namespace fs = std::filesystem;

// The status stays -1 when the binary could not be started, which matches no expected status.
struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the binary with `args`, standard input from /dev/null, standard output into `stdoutPath`
// (a file of the folder unless given, e.g. /dev/full), standard error into a file.
Ran RunBinary(const fs::path& folder, const std::vector<std::string>& args,
              const std::string& stdoutPath = {}) {
  const std::string out = stdoutPath.empty() ? (folder / "stdout").string() : stdoutPath;
  const std::string err = (folder / "stderr").string();
  std::vector<std::string> all{TRASOR_CLI_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  Ran ran;
  ran.status = SpawnedProgramStatus(std::move(all), "/dev/null", out, err);
  if (stdoutPath.empty())
    ran.out = ReadBytes(out);
  ran.err = ReadBytes(err);
  return ran;
}

// A workbook of five columns: order, address, code, description, pieces.
std::string Batch(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows)
    text += row + "\n";
  return text;
}

// Passes the import, so that a case which adds it to a bad row, or uses it alone, fails for its
// own reason only.
const std::string kGoodRow = "1;05-03-02b;100;Pračka;1";

struct HostileRun {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from the others.
  const char* name;
  // Makes the input in the folder and gives the arguments; the workbook path comes last.
  std::function<std::vector<std::string>(const fs::path&)> arguments;
  int status;
  // An empty text demands nothing, as it is found in any output; the successful cases use that.
  const char* stderrHas;  // a text standard error must hold
  const char* stdoutHas;  // a text standard output must hold; nullptr: no requirement
  std::string stdoutPath = {};
};

// GoogleTest finds this by the argument's type and prints the name instead of the bytes of the
// struct.
void PrintTo(const HostileRun& run, std::ostream* out) {
  *out << run.name;
}

std::string Written(const fs::path& folder, const char* name, const std::string& bytes) {
  const fs::path path = folder / name;
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // binary opens it.
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

// Builds the `arguments` of a case: the options first, then the path of the file it writes.
// `bytes` is called only when the test runs, so the 64 MiB inputs are neither made at program
// start nor all held at once.
std::function<std::vector<std::string>(const fs::path&)> Workbook(
    const char* name, std::function<std::string()> bytes, std::vector<std::string> options = {}) {
  return [=](const fs::path& folder) {
    std::vector<std::string> args = options;
    args.push_back(Written(folder, name, bytes()));
    return args;
  };
}

// One row with the usual five cells, where `text` is the description. It goes into the XML as it
// is, so a caller has to escape what XML needs escaped.
std::string XlsxWithCell(const std::string& text) {
  return XlsxOfSheet(
      Worksheet("<sheetData><row><c t=\"inlineStr\"><is><t>1</t></is></c>"
                "<c t=\"inlineStr\"><is><t>05-03-02b</t></is></c>"
                "<c t=\"inlineStr\"><is><t>100</t></is></c>"
                "<c t=\"inlineStr\"><is><t>" +
                text + "</t></is></c><c><v>1</v></c></row></sheetData>"));
}

// Statuses as the cases show them: 1 for input that cannot be read or output that cannot be
// written, 2 for wrong usage, 3 for a batch with no valid row, 4 for a parameter out of range.
const HostileRun kRuns[] = {
    {"Fifo",
     [](const fs::path& folder) {
       const fs::path path = folder / "davka.csv";
       // Nobody opens the other end of the pipe, so a program that simply opened it for reading
       // would wait for ever. It has to look at the kind of file first.
       EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
       return std::vector<std::string>{path.string()};
     },
     1, "není soubor", nullptr},
    {"CommentBomb",
     Workbook("bomb.xlsx",
              [] {
                // The filler is four times the 16 MiB named in the message. This case and the next
                // two put it in a comment, an attribute and a cell's text, since one long piece
                // can turn up in each.
                return XlsxOfSheet(Worksheet("<!--" + Filler(64 * kMiB) + "--><sheetData>" +
                                             std::string(kRows) + "</sheetData>"));
              }),
     1, "delší než 16 MiB", nullptr},
    {"AttributeBomb",
     Workbook("bomb.xlsx",
              [] {
                return XlsxOfSheet(Worksheet("<sheetData><row x=\"" + Filler(64 * kMiB) + "\">" +
                                             kRows + "</row></sheetData>"));
              }),
     1, "delší než 16 MiB", nullptr},
    {"TextBomb",
     Workbook("bomb.xlsx",
              [] {
                return XlsxOfSheet(Worksheet("<sheetData><row><c t=\"inlineStr\"><is><t>" +
                                             Filler(64 * kMiB) +
                                             "</t></is></c></row></sheetData>"));
              }),
     1, "delší než 16 MiB", nullptr},
    {"LyingCompressedSize", Workbook("bomb.xlsx", LyingZipBomb), 1, "zip bomba", nullptr},
    {"RepeatedRowsThenDamage", Workbook("rows.ods", RepeatedRowsThenDamage), 1,
     "content.xml je poškozené XML", nullptr},
    {"UnterminatedQuote",
     Workbook("quote.csv",
              [] {
                // The quote opened in row 2 swallows the good row after it. The message has to
                // name the row where the quote began, not the end of the file where it was missed.
                return Batch({kGoodRow, "2;\"05-03-01a;100;x;1", kGoodRow});
              }),
     1, "neukončené uvozovky od řádku 2", nullptr},
    {"EncryptedOds", Workbook("secret.ods", EncryptedOds), 1, "zašifrovaný", nullptr},
    {"EmptyFile", Workbook("empty.csv", [] { return std::string(); }), 1, "soubor je prázdný",
     nullptr},
    {"TruncatedZip",
     Workbook("cut.xlsx",
              [] {
                // A zip keeps its directory at the end, so half a file has lost it although the
                // first entries may be whole.
                const std::string whole = XlsxWithCell("x");
                return whole.substr(0, whole.size() / 2);
              }),
     1, "poškozený nebo neúplný zip", nullptr},
    {"FullDisk", Workbook("davka.csv", [] { return Batch({kGoodRow}); }), 1, "výstup nelze zapsat",
     nullptr, "/dev/full"},
    {"NegativeSpeed", Workbook("davka.csv", [] { return Batch({kGoodRow}); }, {"--v", "-1"}), 4,
     "musí být kladné", nullptr},
    {"NegativePositionsPerPallet",
     Workbook("davka.csv", [] { return Batch({kGoodRow}); }, {"--q", "-1"}), 4, "musí být kladné",
     nullptr},
    {"HugeTimePerPosition",
     Workbook("davka.csv", [] { return Batch({kGoodRow}); }, {"--U", std::string(300, '9')}), 4,
     "příliš velké", nullptr},
    {"ControlCharactersInACell",
     Workbook("esc.csv", [] { return Batch({"1;05-03-02b;100;a\x1B[31mčervená\x07;1"}); },
              {"--view", "picker"}),
     0, "", "a\xEF\xBF\xBD[31mčervená\xEF\xBF\xBD"},
    {"XlsxEscape",
     Workbook("escape.xlsx", [] { return XlsxWithCell("a_x0001_b"); }, {"--view", "picker"}), 0, "",
     "a\xEF\xBF\xBD"
     "b"},
    {"Iso88592Chosen",
     Workbook("latin2.csv",
              [] {
                // In ISO 8859-2 the byte AE is Ž and E8 is č. The literal is split after \xAE
                // because the "e" that follows would otherwise be read as another hex digit.
                return Batch(
                    {"1;05-03-02b;100;\xAE"
                     "ehli\xE8ka;1"});
              },
              {"--encoding", "iso-8859-2", "--view", "picker"}),
     0, "", "Žehlička"},
    {"NoValidRow",
     Workbook("bad.csv",
              [] {
                // One address ends in a capital C and the other has 8 characters instead of 9, so
                // both rows are refused and nothing is left to plan.
                return Batch({"1;05-03-02C;100;x;1", "2;5-03-02b;100;x;1"});
              }),
     3, "dávka neobsahuje žádnou pozici", nullptr},
    {"UsageErrorAsJson",
     Workbook("davka.csv", [] { return Batch({kGoodRow}); }, {"--format", "json", "--spe", "0,3"}),
     2, "neznámá volba --spe", "\"error\""},
};

class CliHostileInput : public ::testing::TestWithParam<HostileRun> {};

// Runs one case in a folder of its own and checks the status and the texts. The checks that follow
// hold for each case, whatever its outcome.
TEST_P(CliHostileInput, EndsInAClearMessageAndItsExitStatus) {
  const HostileRun& run = GetParam();
  const ScratchFolder folder;
  const Ran ran = RunBinary(folder.Path(), run.arguments(folder.Path()), run.stdoutPath);
  EXPECT_EQ(ran.status, run.status) << ran.err;
  EXPECT_NE(ran.err.find(run.stderrHas), std::string::npos) << ran.err;
  if (run.stdoutHas != nullptr) {
    EXPECT_NE(ran.out.find(run.stdoutHas), std::string::npos) << ran.out;
  }
  // Nothing a terminal would take for a command, and never a figure that is no number.
  for (const std::string* stream : {&ran.out, &ran.err}) {
    EXPECT_EQ(stream->find('\x1B'), std::string::npos);
    EXPECT_EQ(stream->find('\x07'), std::string::npos);
    EXPECT_EQ(stream->find("INF"), std::string::npos);
  }
  // The shown message for a step the chain ran itself is never the window's refusal.
  EXPECT_EQ(ran.err.find("Nejdříve spočti optimalni cestu."), std::string::npos);
}

// Uses each case's name in place of its index, so a failure names the input that caused it.
INSTANTIATE_TEST_SUITE_P(Cases, CliHostileInput, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trasor
