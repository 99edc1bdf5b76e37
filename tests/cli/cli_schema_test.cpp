// The run document as a contract: every kind of run gives a document that the JSON Schema in
// share/schema accepts (Python's jsonschema, draft 2020-12), and the schema refuses one that
// breaks it.
#include <gtest/gtest.h>

#include <regex>

#include "CliFiles.h"
#include "CliRunner.h"
#include "cli/ExitStatus.h"

namespace trasor::cli {
namespace {

using testing::CommandOutput;
using testing::Example;
using testing::ExampleCsv;
using testing::FileText;
using testing::HelperScript;
using testing::Quoted;
using testing::RunCliWith;
using testing::ScratchFolder;
using testing::SystemPython;
using testing::TestData;
using testing::WriteBytes;

// The path is built from the source directory, so the tests read the schema of the source tree and
// not an installed copy.
std::string SchemaPath() {
  return std::string(TRASOR_SOURCE_DIR) + "/share/schema/trasor-run-1.schema.json";
}

// What validate_run.py says of the files, and its exit status.
std::string Violations(const std::vector<std::string>& files, int& status) {
  std::string command =
      SystemPython() + " " + Quoted(HelperScript("validate_run.py")) + " " + Quoted(SchemaPath());
  for (const std::string& file : files) {
    command += ' ';
    command += Quoted(file);
  }
  // Standard error is joined to the output, so a Python error also appears in the returned text
  // and cannot pass for an empty list of violations.
  return CommandOutput(command + " 2>&1", &status);
}

TEST(CliSchema, EveryKindOfRunKeepsTheContract) {
  ScratchFolder folder;
  // Failed runs belong here too: with --format json even a usage error must write a valid
  // document. The case with --picture has to stay last, since the check after the loop reads the
  // last file.
  const struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{ExampleCsv()}, kExitOk},
      {{Example("ods"), "--order", "shortest", "--round-trip"}, kExitOk},
      {{TestData("refused-rows.csv")}, kExitRefusedRows},
      {{TestData("notes.csv")}, kExitRefusedRows},
      {{std::string(TRASOR_SOURCE_DIR) + "/tests/data/workbook/facts/facts-openpyxl.xlsx"},
       kExitOk},
      {{"--v", "0", ExampleCsv()}, kExitError},
      {{"--q", "ten", ExampleCsv()}, kExitError},
      {{TestData("bad-address-digits.csv")}, kExitError},
      {{TestData("empty-pieces.csv")}, kExitOk},
      {{TestData("outside-aisles.csv")}, kExitOk},
      {{TestData("no-such-batch.xlsx")}, kExitUnreadableWorkbook},
      {{"--spe", "0,3", ExampleCsv()}, kExitUsage},
      {{}, kExitUsage},
      {{ExampleCsv(), TestData("refused-rows.csv"), TestData("no-such.ods")}, kExitRefusedRows},
      {{"--picture", folder / "mapa.svg", ExampleCsv()}, kExitOk},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--format", "json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = RunCliWith(args);
    EXPECT_EQ(result.status, c.status) << (c.args.empty() ? "" : c.args[0]) << "\n" << result.err;
    // The size before the insertion numbers the files: run0.json, run1.json and so on.
    files.push_back(folder / ("run" + std::to_string(files.size()) + ".json"));
    WriteBytes(files.back(), result.out);
  }
  // The / binds tighter than the +, so the path is joined first and then appended to the literal.
  EXPECT_TRUE(testing::Contains(FileText(files.back()), "\"picture\": \"" + folder / "mapa.svg"));
  // The document written by --output is the same contract.
  files.push_back(folder / "output.json");
  // No --format is given, yet the file must hold the JSON document to pass the validation. A wrong
  // status stops the test before the file is read.
  ASSERT_EQ(RunCliWith({"-o", files.back(), TestData("notes.csv")}).status, kExitRefusedRows);
  // The start value -1 differs from the 0 expected below, so a status that was never set is
  // noticed.
  int status = -1;
  EXPECT_EQ(Violations(files, status), "");
  EXPECT_EQ(status, 0);
}

// A document that breaks the contract is refused: the validation above can fail.
TEST(CliSchema, RefusesADocumentThatBreaksIt) {
  ScratchFolder folder;
  const std::string run = RunCliWith({"--format", "json", ExampleCsv()}).out;
  // The patterns are regular expressions, which is why the brackets of the empty list are escaped.
  // The first one contains the route length of the example, 782, and must follow it if the example
  // changes.
  const struct Case {
    std::string pattern;
    std::string replacement;
    std::string violation;
  } cases[] = {
      {"\"route_length_m\": 782", "\"route_length_m\": \"782\"", "/route_length_m: '782'"},
      {"\"schema\": \"trasor-run/1\",\n", "", "'schema' is a required property"},
      {"\"notes\": \\[\\]", "\"notes\": [{\"row\": 0}]", "/import"},
      {"\"error\": null", "\"error\": null, \"extra\": 1", "'extra' was unexpected"},
  };
  for (const Case& c : cases) {
    const std::string path = folder / "broken.json";
    const std::string broken = std::regex_replace(run, std::regex(c.pattern), c.replacement);
    // A pattern that matches nothing would leave the document valid, and the failure would seem to
    // lie in the schema. Stopping here names the pattern instead.
    ASSERT_NE(broken, run) << c.pattern;
    WriteBytes(path, broken);
    int status = -1;
    EXPECT_TRUE(testing::Contains(Violations({path}, status), c.violation)) << c.pattern;
    // The script ends with 1 for a document it refuses, against 0 for valid ones; a status left at
    // -1 fails as well.
    EXPECT_EQ(status, 1);
  }
}

}  // namespace
}  // namespace trasor::cli
