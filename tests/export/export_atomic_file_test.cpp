// The atomic replace: the old file or the whole new one, never half of one; failures name the
// path and the reason. The tests run as root, for whom a read-only folder is no obstacle, so the
// failures are made real otherwise: a folder that does not exist, a folder that is a file, a
// path that is a folder, a writer that fails half way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>

#include "ExportTestSupport.h"
#include "export/AtomicFile.h"
#include "export/ExportError.h"

namespace trasor {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

std::size_t EntriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

std::string ErrorOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const ExportError& error) {
    return error.what();
  }
  return "no error";
}

TEST(AtomicFile, ReplacesTheWholeFileAndKeepsItsPermissions) {
  ScratchFolder folder;
  const std::string path = folder / "trasa.csv";
  WriteBytes(path, std::string(10000, 'o'));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ReplaceFile(path, "nový");
  EXPECT_EQ(ReadBytes(path), "nový");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);  // no temporary file left

  const std::string fresh = folder / "nový.txt";
  ReplaceFile(fresh, "");
  EXPECT_TRUE(std::filesystem::is_regular_file(fresh));
  EXPECT_EQ(ReadBytes(fresh), "");
  // A name near the system's limit of 255 bytes: the temporary name beside it must still fit.
  const std::string longName = folder / (std::string(250, 'n') + ".csv");
  ReplaceFile(longName, "x");
  EXPECT_EQ(ReadBytes(longName), "x");
  EXPECT_EQ(EntriesIn(folder.Path()), 3u);
}

struct FailureCase {
  const char* name;
  // Makes the situation in the folder and returns the path to write.
  std::string (*prepare)(const ScratchFolder&);
  const char* reason;
};

class AtomicFileFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AtomicFileFailures, NameThePathAndTheReasonAndLeaveTheFolderAsItWas) {
  ScratchFolder folder;
  WriteBytes(folder / "old.csv", "old");
  const std::string path = GetParam().prepare(folder);
  const std::size_t entries = EntriesIn(folder.Path());
  EXPECT_EQ(ErrorOf([&] { ReplaceFile(path, "new"); }),
            "Soubor '" + path + "' nelze zapsat: " + GetParam().reason + ".");
  EXPECT_EQ(ErrorOf([&] { ReplaceFileWith(path, [](const std::string&) {}); }),
            "Soubor '" + path + "' nelze zapsat: " + GetParam().reason + ".");
  EXPECT_EQ(EntriesIn(folder.Path()), entries);
  EXPECT_EQ(ReadBytes(folder / "old.csv"), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileFailures,
    ::testing::Values(
        FailureCase{"MissingFolder",
                    [](const ScratchFolder& f) { return f / "no-such-folder/trasa.csv"; },
                    "složka neexistuje"},
        FailureCase{"FolderIsAFile", [](const ScratchFolder& f) { return f / "old.csv/trasa.csv"; },
                    "část cesty není složka"},
        FailureCase{"PathIsAFolder",
                    [](const ScratchFolder& f) {
                      std::filesystem::create_directory(f / "folder.csv");
                      return f / "folder.csv";
                    },
                    "je to složka"},
        FailureCase{"NoFileName", [](const ScratchFolder& f) { return f / ""; },
                    "chybí název souboru"},
        FailureCase{"NameTooLong",
                    [](const ScratchFolder& f) { return f / (std::string(300, 'x') + ".csv"); },
                    "název je příliš dlouhý"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, AWriterThatFailsLeavesTheOldFileAndNoTemporaryFile) {
  ScratchFolder folder;
  const std::string path = folder / "trasa.xlsx";
  WriteBytes(path, "old");
  std::string temporary;
  EXPECT_THROW(ReplaceFileWith(path,
                               [&](const std::string& temporaryPath) {
                                 temporary = temporaryPath;
                                 WriteBytes(temporaryPath, "half");
                                 throw std::runtime_error("disk gone");
                               }),
               std::runtime_error);
  EXPECT_EQ(std::filesystem::path(temporary).parent_path(), folder.Path());
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);

  ReplaceFileWith(path, [](const std::string& temporaryPath) { WriteBytes(temporaryPath, "new"); });
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, AFileInTheWorkingFolderNeedsNoFolderInItsPath) {
  ScratchFolder folder;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  ReplaceFile("plain.txt", "x");
  std::filesystem::current_path(previous);
  EXPECT_EQ(ReadBytes(folder / "plain.txt"), "x");
}

}  // namespace
}  // namespace trasor
