// Careless or hostile input, generated here and read through the reader's entry point: each case
// ends in a clear Czech reason or in the right table, at once (the test runner's timeout guards
// the time; no case may hang or take long).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "HostileWorkbooks.h"
#include "workbook/ReadWorkbook.h"
#include "workbook/WorkbookError.h"

namespace trasor {
namespace {

using ::testing::HasSubstr;
using namespace trasor::testing;

// A folder that lives as long as one test case. The process id in its name keeps test processes
// that run at the same time out of each other's files, and the destructor removes it even when a
// check fails or an exception is caught by the test framework.
class TempFolder {
 public:
  TempFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("trasor-hostile-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// How a case makes its input: the path of a workbook made in the folder.
using MakeInput = std::function<std::string(const std::filesystem::path& folder)>;

// Wraps a function that makes bytes into one that writes them to a file. The file has no
// extension, so the reader can go only by the content.
MakeInput File(std::function<std::string()> bytes) {
  return [bytes](const std::filesystem::path& folder) {
    const auto path = folder / "input";
    // The stream is a temporary that closes at the end of this statement, so all bytes are in the
    // file before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes();
    return path.string();
  };
}

// One input with its expected end, either a reason or a table. Refused and Reads below fill the
// fields so that only one of the two is in use.
struct HostileCase {
  const char* name;
  MakeInput input;
  const char* reason;  // what the error says; nullptr when a table is expected
  CellTable table;
  ReadOptions options;
};

// The table stays empty and is not looked at, because the reason is set.
HostileCase Refused(const char* name, MakeInput input, const char* reason,
                    CsvEncoding encoding = CsvEncoding::kAuto) {
  return {name, std::move(input), reason, {}, {encoding}};
}

// The null reason is what tells the test to expect a table.
HostileCase Reads(const char* name, MakeInput input, CellTable table,
                  CsvEncoding encoding = CsvEncoding::kAuto) {
  return {name, std::move(input), nullptr, std::move(table), {encoding}};
}

// GoogleTest finds this overload through the type's namespace and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

// The cases hold functions, not data, so the inputs of many megabytes are made only when their
// case runs. The names become test names and may therefore contain only letters and digits.
const HostileCase kCases[] = {
    Refused("CommentBomb", File([] {
              // The comment of 20 MiB stands before valid rows, so the refusal must come from its
              // length and not from missing cells.
              return XlsxOfSheet(Worksheet("<!--" + Filler(20 * kMiB) + "--><sheetData>" +
                                           std::string(kRows) + "</sheetData>"));
            }),
            "obsahuje značku, atribut nebo komentář XML delší než 16 MiB (od řádku 1)"),
    Refused("AttributeBomb", File([] {
              return XlsxOfSheet(Worksheet("<sheetData><row x=\"" + Filler(20 * kMiB) + "\">" +
                                           kRows + "</row></sheetData>"));
            }),
            "obsahuje značku, atribut nebo komentář XML delší než 16 MiB"),
    Refused("TextBomb", File([] {
              return XlsxOfSheet(Worksheet("<sheetData><row><c t=\"inlineStr\"><is><t>" +
                                           Filler(20 * kMiB) + "</t></is></c></row></sheetData>"));
            }),
            "obsahuje text delší než 16 MiB"),
    Refused("OdsCommentBomb", File([] { return OdsOfTable("<!--" + Filler(20 * kMiB) + "-->"); }),
            "content.xml obsahuje značku, atribut nebo komentář XML delší než 16 MiB"),
    Reads("LongButLegalComment", File([] {
            // The counterpart of the bomb above: 12 MiB is under the limit of 16 MiB, so the
            // comment is skipped and the row after it is read.
            return XlsxOfSheet(Worksheet("<!--" + Filler(12 * kMiB) + "--><sheetData>" +
                                         std::string(kRows) + "</sheetData>"));
          }),
          {{"a", "1"}}),
    Refused("LyingCompressedSize", File(LyingZipBomb),
            "se rozbalí na mnohem víc než kterákoli část tabulky (zip bomba?)"),
    Refused("RepeatedRowsThenDamage", File(RepeatedRowsThenDamage), "content.xml je poškozené XML"),
    Refused("RepeatedRowsBeyondTheBlock", File([] {
              // A million rows of 11 cells are 11 million cells, over the limit of 10 million,
              // although both the row count and the column count fit into a sheet.
              return OdsOfTable(
                  "<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
                  "office:value-type=\"float\" office:value=\"1\" "
                  "table:number-columns-repeated=\"11\"/></table:table-row>");
            }),
            "jeho blok buněk přesahuje 10 milionů buněk"),
    Refused("RepeatedColumnsBeyondTheSheet", File([] {
              // One row of 20000 cells is far from the cell limit, so here the limit of 16384
              // columns has to act.
              return OdsOfTable(
                  "<table:table-row><table:table-cell office:value-type=\"float\" "
                  "office:value=\"1\" table:number-columns-repeated=\"20000\"/></table:table-row>");
            }),
            "buňka leží za sloupcem 16384"),
    Refused("UnterminatedQuote", File([] { return std::string("a;b\n\"c;d\ne;f\ng;h\n"); }),
            "neukončené uvozovky od řádku 2"),
    Reads("XlsxEscapes", File([] {
            // Each _xHHHH_ stands for one UTF-16 unit. _x005F_ is an underscore, so _x005F_x0041_
            // gives the plain text _x0041_ and is not decoded a second time. The pair D83D and
            // DE00 joins into one emoji, and lower-case hex digits work as well.
            return fuzz::XlsxPackageOfParts(
                Worksheet("<sheetData><row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>"
                          "a_x000D__x000A_b</t></is></c><c t=\"str\"><f>X</f><v>_x005F_x0041_"
                          "</v></c><c t=\"s\"><v>1</v></c></row></sheetData>") +
                std::string(1, '\0') +
                "<sst><si><t>_x0001_</t></si><si><r><t>_xD83D__xDE00_</t></r><r><t>_x00e9_"
                "</t></r></si></sst>");
          }),
          {{"\x01", "a\r\nb", "_x0041_", "😀é"}}),
    Refused("EncryptedOds", File(EncryptedOds), "sešit .ods je zašifrovaný (chráněný heslem)"),
    Refused("EmptyFile", File([] { return std::string(); }), "soubor je prázdný"),
    Refused("TruncatedZip", File([] {
              // Half of the archive lacks the central directory, which a zip keeps at its end.
              const std::string whole =
                  XlsxOfSheet(Worksheet("<sheetData>" + std::string(kRows) + "</sheetData>"));
              return whole.substr(0, whole.size() / 2);
            }),
            "poškozený nebo neúplný zip"),
    Refused("NoSharedStringTable", File([] {
              // The refused cell gives its reference B3, so the message can name the place.
              return XlsxWithoutSharedStrings(
                  Worksheet("<sheetData><row><c r=\"B3\" t=\"s\"><v>0</v></c><c><v>1</v></c></row>"
                            "</sheetData>"));
            }),
            "chybí tabulka sdílených řetězců: buňka B3"),
    Reads("Iso88592Chosen", File([] {
            // Byte AE is Ž in ISO 8859-2 but ® in Windows-1250, while E8 is č in both. The literal
            // is split after \xAE because the e that follows would be read as another hex digit.
            return std::string(
                "\xAE"
                "ehli\xE8ka;5\n");
          }),
          {{"Žehlička", "5"}}, CsvEncoding::kIso88592),
    Reads("Iso88592GuessedAsWindows1250", File([] {
            // The same bytes without a choice: nothing in them tells the two encodings apart, so
            // the guess is Windows-1250 and the first letter comes out as ®.
            return std::string(
                "\xAE"
                "ehli\xE8ka;5\n");
          }),
          {{"®ehlička", "5"}}),
    Refused("Utf8ChosenButNot", File([] { return std::string("a;b\n\xE8;d\n"); }),
            "text není platné UTF-8 (řádek 2)", CsvEncoding::kUtf8),
    Refused("Windows1250ChosenButNot", File([] { return std::string("a;\x81\n"); }),
            "text není platný v kódování CP1250 (řádek 1)", CsvEncoding::kCp1250),
    Refused("Utf16Cut", File([] { return Utf16(u"a;b\n", false) + "x"; }),
            "UTF-16 je neúplný (lichý počet bajtů)"),
    Reads("Utf16BomWinsOverTheChoice", File([] { return Utf16(u"Žluť;ó\n", true); }),
          {{"Žluť", "ó"}}, CsvEncoding::kCp1250),
    Refused(
        "Fifo",
        [](const std::filesystem::path& folder) {
          // Opening a pipe that nobody writes to would wait forever, so the reader has to look at
          // the kind of file before it opens it.
          const auto path = folder / "fifo.csv";
          EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
          return path.string();
        },
        "je to roura (FIFO), není soubor"),
    Refused(
        "Device", [](const std::filesystem::path&) { return std::string("/dev/zero"); },
        "je to zařízení, není soubor"),
    Refused(
        "Folder", [](const std::filesystem::path& folder) { return folder.string(); },
        "je to složka, není soubor"),
    Refused(
        "BeyondTheFileLimit",
        [](const std::filesystem::path& folder) {
          const auto path = folder / "huge.csv";
          std::ofstream(path) << "a;b\n";
          // The size is 268435457 bytes, one more than 256 MiB, so the case sits right at the edge
          // of the limit.
          std::filesystem::resize_file(path, (256u << 20) + 1);  // sparse: costs no disk
          return path.string();
        },
        "soubor je příliš velký (přes 256 MiB)"),
};

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

// Runs one case from making its input to its end. A table is compared whole; a refusal must be a
// WorkbookError that names the path and gives the reason.
TEST_P(HostileInput, EndsInAClearReasonOrTheRightTable) {
  const HostileCase& c = GetParam();
  // The folder must outlive the read, since its destructor deletes the input.
  const TempFolder folder;
  const std::string path = c.input(folder.path());
  if (c.reason == nullptr) {
    EXPECT_EQ(ReadWorkbook(path, c.options), c.table);
    return;
  }
  try {
    ReadWorkbook(path, c.options);
    // Reached only when the read did not throw; without this line a hostile file that was accepted
    // would pass the test.
    ADD_FAILURE() << "read without an error";
  } catch (const WorkbookError& error) {
    EXPECT_THAT(error.what(), HasSubstr("Sešit „" + path + "“ nelze přečíst: "));
    EXPECT_THAT(error.what(), HasSubstr(c.reason));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes without a file have no path to name, so only the reason is checked.
TEST(HostileInput, BytesInMemoryMeetTheSameChecks) {
  EXPECT_THAT([] { ReadWorkbookBytes(""); },
              ::testing::ThrowsMessage<WorkbookError>(HasSubstr("soubor je prázdný")));
  EXPECT_THAT([] { ReadWorkbookBytes("a;b\n\"c\n"); },
              ::testing::ThrowsMessage<WorkbookError>(HasSubstr("neukončené uvozovky od řádku 2")));
}

// Upper and lower case and the dashes make no difference. latin1 is a real encoding but not one of
// those offered, so it gives no value, just like the empty name.
TEST(CsvEncodingName, TakesTheNamesUsersType) {
  const std::pair<const char*, std::optional<CsvEncoding>> cases[] = {
      {"auto", CsvEncoding::kAuto},
      {"cp1250", CsvEncoding::kCp1250},
      {"Windows-1250", CsvEncoding::kCp1250},
      {"iso-8859-2", CsvEncoding::kIso88592},
      {"LATIN2", CsvEncoding::kIso88592},
      {"utf-8", CsvEncoding::kUtf8},
      {"UTF8", CsvEncoding::kUtf8},
      {"latin1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, encoding] : cases) {
    EXPECT_EQ(ParseCsvEncoding(name), encoding) << name;
    // An unknown name has no encoding to turn back into a name. For the others the name that
    // CsvEncodingName gives must parse to the same encoding again, though it may differ from the
    // one typed.
    if (encoding) {
      EXPECT_EQ(ParseCsvEncoding(CsvEncodingName(*encoding)), encoding) << name;
    }
  }
}

}  // namespace
}  // namespace trasor
