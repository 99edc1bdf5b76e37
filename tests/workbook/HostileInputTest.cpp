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

#include "FuzzPackages.h"
#include "workbook/ReadWorkbook.h"
#include "workbook/WorkbookError.h"

namespace trasor {
namespace {

using ::testing::HasSubstr;

constexpr std::size_t kMiB = 1u << 20;

// Text that deflates about 60:1, as the XML of real files does, so that only the token guard
// and not the inflation ratio can stop it.
std::string Filler(std::size_t bytes) {
  std::string text;
  text.reserve(bytes);
  std::uint32_t state = 12345;
  while (text.size() < bytes) {
    state = state * 1103515245u + 12345u;
    text.append(20 + (state >> 16) % 100, 'a');
    text.push_back(static_cast<char>('b' + (state >> 8) % 20));
  }
  text.resize(bytes);
  return text;
}

const char* const kRows = "<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c></row>";

std::string Worksheet(const std::string& inside) {
  return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
         inside + "</worksheet>";
}

std::string XlsxOfSheet(const std::string& sheet) {
  return fuzz::XlsxPackageOfParts(sheet);
}

const char* const kWorkbook =
    "<workbook xmlns:r=\"r\"><sheets><sheet name=\"a\" r:id=\"rId1\"/></sheets></workbook>";
const char* const kRelationships =
    "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
    "Target=\"worksheets/s.xml\"/></Relationships>";

// An .xlsx whose workbook names no shared string table.
std::string XlsxWithoutSharedStrings(const std::string& sheet) {
  return fuzz::BuildZip({{"xl/workbook.xml", kWorkbook},
                         {"xl/_rels/workbook.xml.rels", kRelationships},
                         {"xl/worksheets/s.xml", sheet}});
}

std::string OdsOfTable(const std::string& table, const std::string& before = "") {
  return fuzz::OdsPackageOfContent(
      "<office:document-content xmlns:office=\"o\" xmlns:table=\"t\" xmlns:text=\"x\">" + before +
      "<office:body><office:spreadsheet><table:table table:name=\"A\">" + table +
      "</table:table></office:spreadsheet></office:body></office:document-content>");
}

// The archive with the compressed size of one entry claimed as `claimed` in both its local
// header and the central directory, as a zip bomb that hides from a ratio check does.
std::string ClaimCompressedSize(std::string zip, const std::string& entry, std::uint32_t claimed) {
  const auto put32 = [&zip](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      zip[at + i] = static_cast<char>(value >> (8 * i));
  };
  const auto get16 = [&zip](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(zip[at]) |
                                    (static_cast<unsigned char>(zip[at + 1]) << 8));
  };
  const auto get32 = [&get16](std::size_t at) { return get16(at) | (get16(at + 2) << 16); };
  for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos;
       at = zip.find("PK\x01\x02", at + 4)) {
    if (zip.compare(at + 46, get16(at + 28), entry) != 0)
      continue;
    put32(at + 20, claimed);
    put32(get32(at + 42) + 18, claimed);
  }
  return zip;
}

std::string EncryptedOds() {
  return fuzz::BuildZip(
      {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
       {"META-INF/manifest.xml",
        "<manifest:manifest xmlns:manifest=\"m\"><manifest:file-entry manifest:full-path=\"/\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:size=\"900\">"
        "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\"><manifest:algorithm "
        "manifest:algorithm-name=\"Blowfish CFB\"/></manifest:encryption-data>"
        "</manifest:file-entry></manifest:manifest>"},
       {"content.xml", std::string("\x8f\x13\xd2\x07\xaa\x51 not xml at all", 22)}});
}

std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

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

MakeInput File(std::function<std::string()> bytes) {
  return [bytes](const std::filesystem::path& folder) {
    const auto path = folder / "input";
    std::ofstream(path, std::ios::binary) << bytes();
    return path.string();
  };
}

struct HostileCase {
  const char* name;
  MakeInput input;
  const char* reason;  // what the error says; nullptr when a table is expected
  CellTable table;
  ReadOptions options;
};

HostileCase Refused(const char* name, MakeInput input, const char* reason,
                    CsvEncoding encoding = CsvEncoding::kAuto) {
  return {name, std::move(input), reason, {}, {encoding}};
}

HostileCase Reads(const char* name, MakeInput input, CellTable table,
                  CsvEncoding encoding = CsvEncoding::kAuto) {
  return {name, std::move(input), nullptr, std::move(table), {encoding}};
}

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

const HostileCase kCases[] = {
    Refused("CommentBomb", File([] {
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
            return XlsxOfSheet(Worksheet("<!--" + Filler(12 * kMiB) + "--><sheetData>" +
                                         std::string(kRows) + "</sheetData>"));
          }),
          {{"a", "1"}}),
    Refused("LyingCompressedSize", File([] {
              std::string padding;
              for (int i = 0; i < 7'000'000; ++i)
                padding += "<row/>";
              const std::string sheet =
                  Worksheet("<sheetData>" + std::string(kRows) + padding + "</sheetData>");
              // Deflated as tightly as zlib can, a thousand to one, and claimed as 4 GiB.
              return ClaimCompressedSize(
                  fuzz::BuildZip({{"xl/workbook.xml", kWorkbook},
                                  {"xl/_rels/workbook.xml.rels", kRelationships},
                                  {"xl/worksheets/s.xml", sheet}},
                                 9),
                  "xl/worksheets/s.xml", 0xF0000000u);
            }),
            "se rozbalí na mnohem víc než kterákoli část tabulky (zip bomba?)"),
    Refused("RepeatedRowsThenDamage", File([] {
              return OdsOfTable(
                  "<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
                  "office:value-type=\"string\" table:number-columns-repeated=\"9\"><text:p>"
                  "abcdefgh</text:p></table:table-cell></table:table-row><table:table-row>");
            }),
            "content.xml je poškozené XML"),
    Refused("RepeatedRowsBeyondTheBlock", File([] {
              return OdsOfTable(
                  "<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
                  "office:value-type=\"float\" office:value=\"1\" "
                  "table:number-columns-repeated=\"11\"/></table:table-row>");
            }),
            "jeho blok buněk přesahuje 10 milionů buněk"),
    Refused("RepeatedColumnsBeyondTheSheet", File([] {
              return OdsOfTable(
                  "<table:table-row><table:table-cell office:value-type=\"float\" "
                  "office:value=\"1\" table:number-columns-repeated=\"20000\"/></table:table-row>");
            }),
            "buňka leží za sloupcem 16384"),
    Refused("UnterminatedQuote", File([] { return std::string("a;b\n\"c;d\ne;f\ng;h\n"); }),
            "neukončené uvozovky od řádku 2"),
    Reads("XlsxEscapes", File([] {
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
              const std::string whole =
                  XlsxOfSheet(Worksheet("<sheetData>" + std::string(kRows) + "</sheetData>"));
              return whole.substr(0, whole.size() / 2);
            }),
            "poškozený nebo neúplný zip"),
    Refused("NoSharedStringTable", File([] {
              return XlsxWithoutSharedStrings(
                  Worksheet("<sheetData><row><c r=\"B3\" t=\"s\"><v>0</v></c><c><v>1</v></c></row>"
                            "</sheetData>"));
            }),
            "chybí tabulka sdílených řetězců: buňka B3"),
    Reads("Iso88592Chosen", File([] {
            return std::string(
                "\xAE"
                "ehli\xE8ka;5\n");
          }),
          {{"Žehlička", "5"}}, CsvEncoding::kIso88592),
    Reads("Iso88592GuessedAsWindows1250", File([] {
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
          std::filesystem::resize_file(path, (256u << 20) + 1);  // sparse: costs no disk
          return path.string();
        },
        "soubor je příliš velký (přes 256 MiB)"),
};

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, EndsInAClearReasonOrTheRightTable) {
  const HostileCase& c = GetParam();
  const TempFolder folder;
  const std::string path = c.input(folder.path());
  if (c.reason == nullptr) {
    EXPECT_EQ(ReadWorkbook(path, c.options), c.table);
    return;
  }
  try {
    ReadWorkbook(path, c.options);
    ADD_FAILURE() << "read without an error";
  } catch (const WorkbookError& error) {
    EXPECT_THAT(error.what(), HasSubstr("Sešit „" + path + "“ nelze přečíst: "));
    EXPECT_THAT(error.what(), HasSubstr(c.reason));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileInput, BytesInMemoryMeetTheSameChecks) {
  EXPECT_THAT([] { ReadWorkbookBytes(""); },
              ::testing::ThrowsMessage<WorkbookError>(HasSubstr("soubor je prázdný")));
  EXPECT_THAT([] { ReadWorkbookBytes("a;b\n\"c\n"); },
              ::testing::ThrowsMessage<WorkbookError>(HasSubstr("neukončené uvozovky od řádku 2")));
}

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
    if (encoding) {
      EXPECT_EQ(ParseCsvEncoding(CsvEncodingName(*encoding)), encoding) << name;
    }
  }
}

}  // namespace
}  // namespace trasor
