// A disk that fills while trasor-cli writes an .xlsx, through the real binary in a mount
// namespace of its own: /tmp a 4 KiB file system, too small for the library's working files (the
// workbook is still written whole), and the target's own disk too small as well (the old file
// stays and the failure is said: never a cut workbook with exit status 0). Skipped where no mount
// namespace can be made.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "TestFiles.h"

// GCC 12 at -O2/-O3 takes the texts these tests build from "literal" + std::string for overlapping
// copies (the false -Wrestrict of data/CompilerWorkarounds.h, GCC bug 105329); test code only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace trasor {
namespace {

using namespace trasor::testing;
namespace fs = std::filesystem;

std::string Source(const std::string& path) {
  return std::string(TRASOR_SOURCE_DIR) + "/" + path;
}

bool CanMountInANamespace() {
  int status = -1;
  CommandOutput("unshare -m sh -c 'mount -t tmpfs -o size=4k tmpfs /mnt' 2>/dev/null", &status);
  return status == 0;
}

// A folder beside the test's working folder: in the namespace /tmp is another file system.
class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = (fs::current_path() / "full-disk-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~WorkFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

struct Ran {
  int status = -1;
  std::string said;  // standard error
};

// The folder right under /tmp that holds `path` ("/tmp/ci-check" for "/tmp/ci-check/build/x"),
// or nothing where the path lies elsewhere.
std::string TopFolderInTmp(const std::string& path) {
  const std::string tmp = "/tmp/";
  if (path.rfind(tmp, 0) != 0)
    return {};
  return path.substr(0, path.find('/', tmp.size()));
}

// Runs `inside` (a shell script; $CLI is the binary) in a new mount namespace. `small_tmp` there
// puts a 4 KiB file system on /tmp; folders of the binary and of the test that lie under /tmp
// (a checkout in /tmp) are bound back into it, so only /tmp's own free room is small.
Ran InNamespace(const WorkFolder& folder, const std::string& inside) {
  std::string keep;
  for (const std::string& path : {std::string(TRASOR_CLI_BINARY), folder / ""}) {
    const std::string top = TopFolderInTmp(fs::weakly_canonical(path).string());
    if (!top.empty() && keep.find(Quoted(top)) == std::string::npos)
      keep += " " + Quoted(top);
  }
  const std::string script = folder / "run.sh";
  WriteBytes(script,
             "CLI=" + Quoted(TRASOR_CLI_BINARY) + "\n" +
                 "small_tmp() {\n"
                 "  mount --bind /tmp /mnt && mount -t tmpfs -o size=4k tmpfs /tmp || return 1\n"
                 "  for d in" +
                 keep + "; do\n" +
                 "    mkdir -p \"$d\" && mount --bind \"/mnt${d#/tmp}\" \"$d\" || return 1\n"
                 "  done\n"
                 "}\n" +
                 inside);
  Ran ran;
  ran.said = CommandOutput("unshare -m sh " + Quoted(script) + " 2>&1", &ran.status);
  return ran;
}

// Every part of the workbook inflates to well-formed XML, as Python's own modules read it.
bool WholeWorkbook(const std::string& path) {
  int status = -1;
  CommandOutput(SystemPython() +
                    " -c 'import sys, zipfile, xml.dom.minidom as m\n"
                    "z = zipfile.ZipFile(sys.argv[1])\n"
                    "[m.parseString(z.read(n)) for n in z.namelist()]' " +
                    Quoted(path) + " 2>/dev/null",
                &status);
  return status == 0;
}

class CliFullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CanMountInANamespace())
      GTEST_SKIP() << "no mount namespace can be made here";
    // 20,000 lines: the route view's sheet is some 750 KB of XML.
    int status = -1;
    CommandOutput(
        Quoted(Source("bench/make-batch")) + " 20000 2000 1 > " + Quoted(folder_ / "big.csv"),
        &status);
    ASSERT_EQ(status, 0);
  }
  WorkFolder folder_;
};

TEST_F(CliFullDisk, AFullTmpDoesNotCutTheWorkbook) {
  const std::string target = folder_ / "r.xlsx";
  const Ran ran = InNamespace(folder_,
                              "small_tmp || exit 99\n"
                              "exec \"$CLI\" -q --view route -o " +
                                  Quoted(target) + " " + Quoted(folder_ / "big.csv"));
  ASSERT_EQ(ran.status, 0) << ran.said;
  EXPECT_TRUE(WholeWorkbook(target));
}

TEST_F(CliFullDisk, AFullTargetDiskKeepsTheOldFileAndSaysSo) {
  const std::string disk = folder_ / "disk";
  const std::string target = disk + "/r.xlsx";
  fs::create_directory(disk);
  // What the run left is copied out before the namespace's small disk goes away with it.
  const std::string script =
      std::string("small_tmp || exit 99\n") +                                  //
      "mount -t tmpfs -o size=200k tmpfs " + Quoted(disk) + " || exit 99\n" +  //
      "printf old > " + Quoted(target) + "\n" +                                //
      "\"$CLI\" --view route -o " + Quoted(target) + " " + Quoted(folder_ / "big.csv") +
      " >/dev/null 2>" + Quoted(folder_ / "said") + "\n" +  //
      "status=$?\n" +                                       //
      "cp " + Quoted(target) + " " + Quoted(folder_ / "after") + "\n" + "ls -A " + Quoted(disk) +
      " > " + Quoted(folder_ / "listing") + "\n" +  //
      "exit $status\n";
  const Ran ran = InNamespace(folder_, script);
  const std::string said = ReadBytes(folder_ / "said");
  EXPECT_EQ(ran.status, 1) << ran.said << said;
  EXPECT_NE(said.find("nelze zapsat: na disku není místo."), std::string::npos) << said;
  EXPECT_EQ(ReadBytes(folder_ / "after"), "old");
  EXPECT_EQ(ReadBytes(folder_ / "listing"), "r.xlsx\n");  // no working file left behind
}

}  // namespace
}  // namespace trasor
