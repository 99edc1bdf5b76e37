// Output files through the real trasor-cli binary, as a careless user meets them: a failed run,
// standard input redirected from the very file named for the output, a file the user may not
// write, a file-size limit. Each case checks the exit status, the kind of message, the bytes of
// the file that was there before, and (where the run prints JSON) the document against the
// schema; the test runner's timeout guards the time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SpawnedProgram.h"
#include "TestFiles.h"

namespace trasor {
namespace {

using namespace trasor::testing;
namespace fs = std::filesystem;

const std::string kOld = "staré\n";

std::string Source(const std::string& path) {
  return std::string(TRASOR_SOURCE_DIR) + "/" + path;
}

// How the binary is started: as itself, as the user nobody (who may not write a file of root's
// with mode 444), or under a file-size limit of 1 KiB.
enum class Start { Plain, AsNobody, SizeLimited };

std::vector<std::string> Prefix(Start start) {
  switch (start) {
    case Start::Plain:
      return {};
    case Start::AsNobody:
      return {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    case Start::SizeLimited:
      return {"/usr/bin/prlimit", "--fsize=1024"};
  }
  return {};
}

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the binary with standard input from `in` (/dev/null unless given) and its other streams
// into files of `streams`, a folder apart from the one the case writes into.
Ran RunBinary(Start start, const std::vector<std::string>& args, const std::string& in,
              const fs::path& streams) {
  const std::string out = (streams / "stdout").string();
  const std::string err = (streams / "stderr").string();
  std::vector<std::string> all = Prefix(start);
  all.push_back(TRASOR_CLI_BINARY);
  all.insert(all.end(), args.begin(), args.end());
  Ran ran;
  ran.status = SpawnedProgramStatus(std::move(all), in.empty() ? "/dev/null" : in, out, err);
  ran.out = ReadBytes(out);
  ran.err = ReadBytes(err);
  return ran;
}

// Whether this process can run a child as nobody: only root can, and a container may forbid it.
bool CanRunAsNobody() {
  if (::geteuid() != 0)
    return false;
  int status = -1;
  CommandOutput("/usr/bin/setpriv --reuid=nobody --regid=nogroup --clear-groups /bin/true",
                &status);
  return status == 0;
}

// What the schema's validator says of a JSON document, empty when it holds.
std::string SchemaViolations(const std::string& document, const fs::path& folder) {
  const std::string file = (folder / "document.json").string();
  WriteBytes(file, document);
  int status = -1;
  const std::string said = CommandOutput(
      SystemPython() + " " + Quoted(Source("tests/cli/validate_run.py")) + " " +
          Quoted(Source("share/schema/trasor-run-1.schema.json")) + " " + Quoted(file) + " 2>&1",
      &status);
  return status == 0 ? std::string() : "status " + std::to_string(status) + ": " + said;
}

// The folder a case writes into: a copy of the example batch as d.csv, and anyone may write
// there, so that nobody meets only the file's own permission.
struct CaseFolder {
  ScratchFolder scratch;
  std::string batch = scratch / "d.csv";
  CaseFolder() {
    fs::copy_file(Source("examples/batch.csv"), batch);
    fs::permissions(scratch.Path(), fs::perms::all);
    fs::permissions(batch, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
  }
};

struct OutputCase {
  const char* name;
  Start start = Start::Plain;
  // The arguments, given the case's folder; the file "target" there holds kOld before the run
  // (with `targetMode`), unless it is the batch itself.
  std::function<std::vector<std::string>(const CaseFolder&)> args;
  const char* target = nullptr;
  fs::perms targetMode = fs::perms::owner_read | fs::perms::owner_write;
  bool stdinIsTheBatch = false;
  int status = 0;
  const char* stderrHas = nullptr;
  bool targetKept = true;  // the target still holds what it held (kOld, or the batch)
  bool stdoutIsJson = false;
};

void PrintTo(const OutputCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kKept = "zůstal beze změny: běh nedal nic k zapsání";
const std::string kTooLarge = "nelze zapsat: soubor by byl příliš velký.";

const OutputCase kCases[] = {
    {.name = "StoppedRouteKeepsTheCsv",
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{"--view", "route", "-o", f.scratch / "r.csv",
                                           Source("tests/cli/data/bad-address-digits.csv")};
         },
     .target = "r.csv",
     .status = 4,
     .stderrHas = kKept.c_str()},
    // The effort divides by zero after the route was laid: the route is still handed on.
    {.name = "FailedEffortStillWritesTheRoute",
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{
               "--view", "route", "--speed", "0", "-o", f.scratch / "r.csv", f.batch};
         },
     .target = "r.csv",
     .status = 4,
     .stderrHas = "Dělení nulou",
     .targetKept = false},
    {.name = "UnreadableWorkbookKeepsTheJson",
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{"-o", f.scratch / "k.json", f.scratch / "neni.xlsx"};
         },
     .target = "k.json",
     .status = 1,
     .stderrHas = kKept.c_str()},
    {.name = "UnreadableWorkbookPrintsItsDocumentWithoutOutput",
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{"--format", "json", f.scratch / "neni.xlsx"};
         },
     .status = 1,
     .stderrHas = "nelze přečíst",
     .stdoutIsJson = true},
    {.name = "StoppedRouteDocument",
     .args =
         [](const CaseFolder&) {
           return std::vector<std::string>{"--format", "json",
                                           Source("tests/cli/data/bad-address-digits.csv")};
         },
     .status = 4,
     .stdoutIsJson = true},
    {.name = "OutputOntoStandardInput",
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{"--view", "route", "--output", f.batch, "-"};
         },
     .stdinIsTheBatch = true,
     .status = 2,
     .stderrHas = "by přepsal sešit ze standardního vstupu"},
    {.name = "OutputOntoTheWorkbookAsJson",
     .args =
         [](const CaseFolder& f) {
           const std::string json = f.scratch / "d.json";
           fs::copy_file(f.batch, json);
           return std::vector<std::string>{"--format", "json", "-o", json, json};
         },
     .status = 2,
     .stderrHas = "by přepsal sešit",
     .stdoutIsJson = true},
    {.name = "PictureOntoStandardInput",
     .args =
         [](const CaseFolder& f) {
           const std::string png = f.scratch / "p.png";
           fs::rename(f.batch, png);
           fs::create_symlink(png, f.batch);  // standard input opens the batch through the link
           return std::vector<std::string>{"--picture", png, "-"};
         },
     .stdinIsTheBatch = true,
     .status = 2,
     .stderrHas = "--picture"},
    {.name = "AnotherFileFromStandardInputIsWritten",
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{"--view", "route", "-o", f.scratch / "r.csv", "-"};
         },
     .target = "r.csv",
     .stdinIsTheBatch = true,
     .status = 0,
     .targetKept = false},
    {.name = "ReadOnlyTargetRefusedAsShellRedirectionWould",
     .start = Start::AsNobody,
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{"--view", "route", "-o", f.scratch / "r.csv", f.batch};
         },
     .target = "r.csv",
     .targetMode = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
     .status = 1,
     .stderrHas = "nelze zapsat: přístup odepřen."},
    {.name = "SizeLimitOnCsv",
     .start = Start::SizeLimited,
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{"--view", "map", "-o", f.scratch / "m.csv", f.batch};
         },
     .target = "m.csv",
     .status = 1,
     .stderrHas = kTooLarge.c_str()},
    {.name = "SizeLimitOnXlsx",
     .start = Start::SizeLimited,
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{"--view", "map", "-o", f.scratch / "m.xlsx", f.batch};
         },
     .target = "m.xlsx",
     .status = 1,
     .stderrHas = kTooLarge.c_str()},
    {.name = "SizeLimitOnXlsxQuiet",
     .start = Start::SizeLimited,
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{"-q",   "--view", "map", "-o", f.scratch / "m.xlsx",
                                           f.batch};
         },
     .target = "m.xlsx",
     .status = 1},
    {.name = "SizeLimitOnSvg",
     .start = Start::SizeLimited,
     .args =
         [](const CaseFolder& f) {
           return std::vector<std::string>{"--picture", f.scratch / "m.svg", f.batch};
         },
     .target = "m.svg",
     .status = 1,
     .stderrHas = kTooLarge.c_str()},
};

class CliOutputFiles : public ::testing::TestWithParam<OutputCase> {};

TEST_P(CliOutputFiles, StatusMessageAndTheOldFile) {
  const OutputCase& c = GetParam();
  if (c.start == Start::AsNobody && !CanRunAsNobody())
    GTEST_SKIP() << "cannot run a program as the user nobody here";
  CaseFolder folder;
  ScratchFolder streams;
  const std::string batchBytes = ReadBytes(folder.batch);
  const std::string target = c.target != nullptr ? folder.scratch / c.target : std::string();
  struct stat before {};
  if (!target.empty()) {
    WriteBytes(target, kOld);
    fs::permissions(target, c.targetMode);
    ::stat(target.c_str(), &before);
  }
  const std::vector<std::string> args = c.args(folder);
  const Ran ran = RunBinary(c.start, args, c.stdinIsTheBatch ? folder.batch : "", streams.Path());

  EXPECT_EQ(ran.status, c.status) << ran.err;
  if (c.stderrHas != nullptr) {
    EXPECT_NE(ran.err.find(c.stderrHas), std::string::npos) << ran.err;
  } else if (std::find(args.begin(), args.end(), "-q") != args.end()) {
    EXPECT_EQ(ran.err, "");
  }
  // Neither the library's own lines nor the system's English text reach the user.
  for (const char* foreign : {"[ERROR]", "ZIP_ERRNO", "File too large", "Permission denied"})
    EXPECT_EQ(ran.err.find(foreign), std::string::npos) << ran.err;
  EXPECT_EQ(ran.err.find('\x1b'), std::string::npos);
  if (!target.empty()) {
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(ReadBytes(target) == kOld, c.targetKept) << ReadBytes(target);
    EXPECT_EQ(st.st_uid, before.st_uid);  // never taken over by another user
  }
  if (c.stdinIsTheBatch) {
    EXPECT_EQ(ReadBytes(fs::canonical(folder.batch)), batchBytes);
  }
  if (c.stdoutIsJson) {
    EXPECT_EQ(SchemaViolations(ran.out, streams.Path()), "") << ran.out;
  } else if (c.status != 0 && (std::find(args.begin(), args.end(), "-o") != args.end() ||
                               std::find(args.begin(), args.end(), "--output") != args.end())) {
    EXPECT_EQ(ran.out, "");  // what the file would have held goes nowhere else
  }
  // No temporary file is left beside the target.
  for (const auto& entry : fs::directory_iterator(folder.scratch.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with(".") && name.ends_with(".tmp")) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CliOutputFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace trasor
