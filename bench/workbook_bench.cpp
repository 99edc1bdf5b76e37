// Reading a batch workbook of 100,000 rows and 6 columns in every format (.xls: 65,536 rows, the
// most BIFF8 holds), and the floor for .xlsx: inflating the sheet part and one bare expat pass.
// Then careless and hostile input: a sheet with one long but legal comment (the parser must not
// scan it again for every chunk) and an .ods whose million repeated rows come before damage
// (nothing may be built). The workbooks are written at start into a temporary folder by the
// writers below.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <gsf/gsf.h>
#include <zip.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/RunCli.h"
#include "workbook/HostileWorkbooks.h"
#include "workbook/ReadWorkbook.h"
#include "workbook/WorkbookError.h"

namespace {

// The padding at the end of WriteOds is a literal worked out from this count, so the two change
// together.
constexpr int kRows = 100'000;
constexpr int kXlsRows = 65'536;

// The folder is made at the first call; later calls only return its path.
std::filesystem::path BenchFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "trasor-workbook-bench";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// One batch line: order number, address, product code, description, pieces, price. As in real
// batches, positions and products recur (about 17,600 addresses, 5,000 products), which is what
// the shared string table of an .xlsx deduplicates.
struct Line {
  double order;
  std::string address;
  std::string product;
  std::string description;
  double pieces;
  double price;
};

// A line depends on i alone, so every format holds the same data and a rerun reads the same
// workbooks. The .xls simply stops at its smaller row count.
Line LineAt(int i) {
  char address[16];
  // 7919 shares no factor with 17600, so 17,600 lines in a row visit each place once before the
  // first recurs. Each place has an address of its own: i = 1 gives place 7919, which is row 22,
  // section 40, slot 9, letter a, or "22-40-09a".
  const int place = i * 7919 % 17600;
  std::snprintf(address, sizeof address, "%02d-%02d-%02d%c", 1 + place % 22, 1 + place / 22 % 40,
                1 + place / 880 % 9, "abc"[place / 7920 % 3]);
  const int product = i * 104729 % 5000;
  // The integer division i / 5 gives five lines in a row the same order number. These numbers
  // exceed 32 bits, but a double holds them exactly, as it does the price steps of 0.25.
  return {4500000000.0 + i / 5,
          address,
          "PNC-" + std::to_string(100000 + product),
          "Popis položky č. " + std::to_string(product),
          double(1 + i % 50),
          i * 0.25};
}

// Escapes the two characters that may not stand for themselves in XML text. Quotes pass unchanged,
// so the result belongs between tags and not into an attribute value.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Fifteen significant digits keep an order number whole: 4500000000 stays as it is, where a plain
// %g would print 4.5e+09. Trailing zeros are dropped, so 3 is "3" and not "3.000".
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

// The decimal comma of a Czech sheet: 0.25 becomes "0,25". WriteCsv separates fields with
// semicolons, so the comma needs no quoting; WriteOds uses the same form for the text a cell
// displays.
std::string CsvNumber(double value) {
  std::string text = Number(value);
  for (char& c : text) {
    if (c == '.')
      c = ',';
  }
  return text;
}

void WriteCsv(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  // No header row is written, and no field is quoted, because none of the texts from LineAt holds
  // a semicolon, a quote or a line break.
  for (int i = 0; i < kRows; ++i) {
    const Line line = LineAt(i);
    out << CsvNumber(line.order) << ';' << line.address << ';' << line.product << ';'
        << line.description << ';' << CsvNumber(line.pieces) << ';' << CsvNumber(line.price)
        << "\r\n";
  }
}

// The length -1 means up to the end of the file. libzip reads the file only in zip_close, so it
// must stay in place until then.
void AddZipFile(zip_t* archive, const char* name, const std::filesystem::path& file) {
  zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
  zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
}

void AddZipText(zip_t* archive, const char* name, const std::string& text) {
  // libzip copies nothing until zip_close: the text must live that long, so it is leaked into a
  // buffer that libzip frees.
  void* copy = std::malloc(text.size());
  std::memcpy(copy, text.data(), text.size());
  // The final 1 hands the buffer to libzip, which releases it with free; that is why it comes from
  // malloc and not from new.
  zip_source_t* source = zip_source_buffer(archive, copy, text.size(), 1);
  zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
}

// The two large parts go to plain files first and are packed afterwards. The inner block matters:
// leaving it closes both streams, so their last buffered bytes are on disk before libzip reads
// them.
void WriteXlsx(const std::filesystem::path& path) {
  const auto sheetFile = BenchFolder() / "sheet1.xml";
  const auto stringsFile = BenchFolder() / "sharedStrings.xml";
  {
    std::ofstream sheet(sheetFile, std::ios::binary);
    std::ofstream strings(stringsFile, std::ios::binary);
    sheet << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
             "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><dimension "
             "ref=\"A1:F"
          << kRows << "\"/><sheetData>";
    strings << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst "
               "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    std::map<std::string, int> stringIndex;
    std::string stringItems;
    auto shared = [&](const std::string& text) {
      // The size is taken before the insertion, so a new text gets the next free index, which is
      // also the position of its item in stringItems. A known text adds nothing and returns its
      // earlier index.
      const auto [at, added] = stringIndex.emplace(text, static_cast<int>(stringIndex.size()));
      if (added)
        stringItems += "<si><t>" + XmlEscaped(text) + "</t></si>";
      return at->second;
    };
    for (int i = 0; i < kRows; ++i) {
      const Line line = LineAt(i);
      const std::string r = std::to_string(i + 1);
      sheet << "<row r=\"" << r << "\">";
      sheet << "<c r=\"A" << r << "\"><v>" << Number(line.order) << "</v></c>";
      const char* columns[] = {"B", "C", "D"};
      const std::string* texts[] = {&line.address, &line.product, &line.description};
      for (int k = 0; k < 3; ++k) {
        // With t="s" the value is an index into the shared strings and not the text itself. Row 1
        // brings three new texts and so holds 0, 1 and 2 in B1, C1 and D1.
        sheet << "<c r=\"" << columns[k] << r << "\" t=\"s\"><v>" << shared(*texts[k])
              << "</v></c>";
      }
      sheet << "<c r=\"E" << r << "\"><v>" << Number(line.pieces) << "</v></c>";
      sheet << "<c r=\"F" << r << "\"><v>" << Number(line.price) << "</v></c></row>";
    }
    sheet << "</sheetData></worksheet>";
    strings << stringItems << "</sst>";
  }
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  AddZipText(archive, "[Content_Types].xml",
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
  AddZipText(archive, "xl/workbook.xml",
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"Dávka\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
  // The ids tie the parts together: the sheet entry in workbook.xml names rId1, which leads here
  // to the sheet part. Targets are relative to the xl folder, so they must match the entry names
  // added below.
  AddZipText(archive, "xl/_rels/workbook.xml.rels",
             "<Relationships "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
             "2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship "
             "Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
             "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
  AddZipFile(archive, "xl/worksheets/sheet1.xml", sheetFile);
  AddZipFile(archive, "xl/sharedStrings.xml", stringsFile);
  // Here the archive is really written, from the part files; removing those any earlier would
  // leave libzip nothing to read.
  zip_close(archive);
  std::filesystem::remove(sheetFile);
  std::filesystem::remove(stringsFile);
}

void WriteOds(const std::filesystem::path& path) {
  const auto contentFile = BenchFolder() / "content.xml";
  {
    std::ofstream content(contentFile, std::ios::binary);
    content << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
               "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
               "<office:spreadsheet><table:table table:name=\"Dávka\">";
    auto number = [&content](double value) {
      // A number is stored twice, as the value with a decimal point, which XML requires, and as
      // the displayed text with a comma.
      content << "<table:table-cell office:value-type=\"float\" office:value=\"" << Number(value)
              << "\"><text:p>" << CsvNumber(value) << "</text:p></table:table-cell>";
    };
    auto text = [&content](const std::string& value) {
      content << "<table:table-cell office:value-type=\"string\"><text:p>" << XmlEscaped(value)
              << "</text:p></table:table-cell>";
    };
    for (int i = 0; i < kRows; ++i) {
      const Line line = LineAt(i);
      content << "<table:table-row>";
      number(line.order);
      text(line.address);
      text(line.product);
      text(line.description);
      number(line.pieces);
      number(line.price);
      content << "</table:table-row>";
    }
    // One empty row repeated 948,576 times brings the table to 1,048,576 rows after the 100,000
    // filled ones. The whole tail is a single element, so a reader that expanded it would do far
    // more work than the data asks for.
    content << "<table:table-row table:number-rows-repeated=\"948576\"><table:table-cell "
               "table:number-columns-repeated=\"1024\"/></table:table-row></table:table>"
               "</office:spreadsheet></office:body></office:document-content>";
  }
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  AddZipText(archive, "mimetype", "application/vnd.oasis.opendocument.spreadsheet");
  // OpenDocument wants the mimetype entry first and uncompressed, so that the type can be read at
  // a fixed place in the file. Index 0 is that entry only because it was added to an empty archive
  // before any other.
  zip_set_file_compression(archive, 0, ZIP_CM_STORE, 0);
  AddZipFile(archive, "content.xml", contentFile);
  zip_close(archive);
  std::filesystem::remove(contentFile);
}

// ---- a minimal BIFF8 writer: SST with CONTINUE, LABELSST and NUMBER cells.
class BiffStream {
 public:
  // A record is its id, the length of its data and the data, the numbers with the low byte first.
  // The length has 16 bits, and BIFF8 allows 8,224 bytes of data, a limit the caller has to keep.
  void Record(std::uint16_t id, const std::string& data) {
    Put16(id);
    Put16(static_cast<std::uint16_t>(data.size()));
    bytes += data;
  }
  // Open to WriteXls, which needs the sizes for the sheet offset and joins the streams at the end.
  std::string bytes;

 private:
  void Put16(std::uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>(v >> 8));
  }
};

// The braces build a string of exactly two characters, so a zero byte is kept like any other.
std::string Le16(std::uint16_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
// The low half comes first: 0x12345678 becomes the bytes 78 56 34 12.
std::string Le32(std::uint32_t v) {
  return Le16(v & 0xFFFF) + Le16(static_cast<std::uint16_t>(v >> 16));
}
std::string Le64(double d) {
  // The bit pattern of the double is copied, not its value converted; 1.0 becomes six zero bytes
  // followed by F0 3F.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  return Le32(static_cast<std::uint32_t>(bits)) + Le32(static_cast<std::uint32_t>(bits >> 32));
}

// UTF-8 to a BIFF8 wide string (the batch texts are Czech).
std::string BiffString(const std::string& utf8) {
  std::u16string units;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      units.push_back(c);
      i += 1;
    } else {
      // Every byte from 0x80 up is taken as the start of a two-byte sequence, which covers
      // characters up to U+07FF and with them the Czech letters. For "č", C4 8D gives (4 << 6) |
      // 0x0D = 0x010D. A text with longer sequences would need another branch.
      units.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F)));
      i += 2;
    }
  }
  // The count is in UTF-16 units, not bytes, and the 1 after it says that each unit takes two
  // bytes. "ab" becomes 02 00 01 61 00 62 00.
  std::string out = Le16(static_cast<std::uint16_t>(units.size())) + '\x01';
  for (const char16_t u : units)
    out += Le16(u);
  return out;
}

// The streams are built in another order than they are stored. The sheet comes first because its
// cells number the strings, then the string table, and last the head, which needs the size of the
// table; the file holds head, table and then sheet.
void WriteXls(const std::filesystem::path& path) {
  const std::string bof =
      Le16(0x0600) + Le16(0x0005) + Le16(0x0DBB) + Le16(0x07CC) + Le32(0) + Le32(6);
  const std::string sheetBof =
      Le16(0x0600) + Le16(0x0010) + Le16(0x0DBB) + Le16(0x07CC) + Le32(0) + Le32(6);
  BiffStream sheet;
  sheet.Record(0x0809, sheetBof);
  std::vector<std::string> strings;
  for (int i = 0; i < kXlsRows; ++i) {
    const Line line = LineAt(i);
    // The last row index is 65,535, the largest that 16 bits can hold.
    const auto row = static_cast<std::uint16_t>(i);
    const std::string at = Le16(row);
    sheet.Record(0x0203, at + Le16(0) + Le16(0) + Le64(line.order));
    for (const std::string* text : {&line.address, &line.product, &line.description}) {
      // Each row adds exactly three strings, so the count modulo 3 runs through 0, 1, 2 and gives
      // columns 1 to 3. Another number of text columns would break this.
      const auto column = static_cast<std::uint16_t>(strings.size() % 3 + 1);
      sheet.Record(0x00FD,
                   at + Le16(column) + Le16(0) + Le32(static_cast<std::uint32_t>(strings.size())));
      // Added after the cell is written, so the index in the cell is the position this string
      // takes. Repeated texts are not merged, which makes 196,608 strings for 65,536 rows.
      strings.push_back(BiffString(*text));
    }
    sheet.Record(0x0203, at + Le16(4) + Le16(0) + Le64(line.pieces));
    sheet.Record(0x0203, at + Le16(5) + Le16(0) + Le64(line.price));
  }
  sheet.Record(0x000A, "");

  BiffStream sst;
  // The table opens with the number of uses and the number of distinct entries; they are equal
  // because each cell has its own entry.
  std::string chunk = Le32(static_cast<std::uint32_t>(strings.size())) +
                      Le32(static_cast<std::uint32_t>(strings.size()));
  bool first = true;
  for (const std::string& s : strings) {
    // A string that would pass the 8,224 bytes of a record moves whole into the next one.
    // Splitting it would mean repeating its width flag at the start of the CONTINUE record. The
    // eight bytes of the two counts are part of the first chunk.
    if (chunk.size() + s.size() > 8224) {
      sst.Record(first ? 0x00FC : 0x003C, chunk);
      first = false;
      chunk.clear();
    }
    chunk += s;
  }
  // The rest is written here; if everything had fitted into one chunk, this would be the table
  // record itself.
  sst.Record(first ? 0x00FC : 0x003C, chunk);

  BiffStream head;
  head.Record(0x0809, bof);
  head.Record(0x0042, Le16(1200));
  for (int i = 0; i < 16; ++i)
    head.Record(0x00E0, Le16(0) + Le16(0) + std::string(16, '\0'));
  const std::string name = "\x05\x00List1";
  const std::size_t boundSheetSize = 4 + 6 + name.size();
  // The position of the sheet's first record in the joined stream: the head so far, the record
  // about to be added, the string table and the 4-byte end record. Anything put between these
  // parts has to be added to the sum.
  const std::size_t sheetOffset = head.bytes.size() + boundSheetSize + sst.bytes.size() + 4;
  head.Record(0x0085, Le32(static_cast<std::uint32_t>(sheetOffset)) + std::string(2, '\0') + name);
  const std::string stream =
      head.bytes + sst.bytes + std::string("\x0A\x00\x00\x00", 4) + sheet.bytes;

  gsf_init();
  GError* error = nullptr;
  GsfOutput* output = gsf_output_stdio_new(path.c_str(), &error);
  GsfOutfile* ole = gsf_outfile_msole_new(output);
  GsfOutput* workbook = gsf_outfile_new_child(ole, "Workbook", FALSE);
  gsf_output_write(workbook, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
  // Closed from the inside out: the stream before its container, and the container before the file
  // is released, since closing the container completes its directory.
  gsf_output_close(workbook);
  g_object_unref(workbook);
  gsf_output_close(GSF_OUTPUT(ole));
  g_object_unref(ole);
  g_object_unref(output);
}

// Writes a workbook when its name is first asked for and afterwards returns the stored path, also
// when the library calls a benchmark again with more iterations. The name alone is the key, so one
// name must always go with one writer.
const std::filesystem::path& Workbook(const char* name,
                                      void (*write)(const std::filesystem::path&)) {
  static std::map<std::string, std::filesystem::path> written;
  auto& path = written[name];
  if (path.empty()) {
    path = BenchFolder() / name;
    write(path);
  }
  return path;
}

void ReadBenchmark(benchmark::State& state, const std::filesystem::path& path) {
  std::size_t cells = 0;
  std::size_t textBytes = 0;
  for (auto _ : state) {
    const trasor::CellTable table = trasor::ReadWorkbook(path.string());
    cells = table.size() * table.front().size();
    textBytes = 0;
    for (const auto& row : table) {
      for (const auto& cell : row)
        textBytes += cell.size();
    }
    benchmark::DoNotOptimize(table.front().data());
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["text_MB"] = static_cast<double>(textBytes) / 1e6;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void BM_ReadCsv(benchmark::State& state) {
  ReadBenchmark(state, Workbook("batch.csv", WriteCsv));
}
void BM_ReadXlsx(benchmark::State& state) {
  ReadBenchmark(state, Workbook("batch.xlsx", WriteXlsx));
}
void BM_ReadOds(benchmark::State& state) {
  ReadBenchmark(state, Workbook("batch.ods", WriteOds));
}
void BM_ReadXls(benchmark::State& state) {
  ReadBenchmark(state, Workbook("batch.xls", WriteXls));
}

// A 12 MiB comment in the sheet: the longest a token may be is 16 MiB.
void WriteXlsxLongComment(const std::filesystem::path& path) {
  namespace hostile = trasor::testing;
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before it is read.
  std::ofstream(path, std::ios::binary) << hostile::XlsxOfSheet(
      hostile::Worksheet("<!--" + hostile::Filler(12 * hostile::kMiB) + "--><sheetData>" +
                         std::string(hostile::kRows) + "</sheetData>"));
}

// A row of nine texts repeated a million times, then a row that never ends.
void WriteOdsRepeatedRowsThenDamage(const std::filesystem::path& path) {
  std::ofstream(path, std::ios::binary) << trasor::testing::RepeatedRowsThenDamage();
}

void BM_ReadXlsxLongComment(benchmark::State& state) {
  ReadBenchmark(state, Workbook("long-comment.xlsx", WriteXlsxLongComment));
}

void BM_ReadOdsRepeatedRowsThenDamage(benchmark::State& state) {
  const auto& path = Workbook("repeated-rows-then-damage.ods", WriteOdsRepeatedRowsThenDamage);
  // The time measured is that up to the refusal: a WorkbookError is the expected result, and a
  // read that succeeds is reported as an error.
  for (auto _ : state) {
    try {
      trasor::ReadWorkbook(path.string());
      state.SkipWithError("the damaged workbook was read");
    } catch (const trasor::WorkbookError&) {
    }
  }
}

void IgnoreStart(void*, const XML_Char*, const XML_Char**) {}
void IgnoreEnd(void*, const XML_Char*) {}
void IgnoreText(void*, const XML_Char*, int) {}

// Inflates one part of the .xlsx and tokenises it once with expat, bare or with empty handlers
// (which make expat build names and attribute arrays, as every reader needs).
void InflateAndTokenise(benchmark::State& state, const std::filesystem::path& path,
                        const char* part, bool withHandlers) {
  std::array<char, 64 * 1024> chunk;
  for (auto _ : state) {
    // Archive and parser are opened anew in each pass, because neither an entry read to its end
    // nor a finished parser can simply go on; their set-up is part of the floor.
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    zip_file_t* file = zip_fopen(archive, part, 0);
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (withHandlers) {
      XML_SetElementHandler(parser, &IgnoreStart, &IgnoreEnd);
      XML_SetCharacterDataHandler(parser, &IgnoreText);
    }
    zip_int64_t got = 0;
    while ((got = zip_fread(file, chunk.data(), chunk.size())) > 0) {
      XML_Parse(parser, chunk.data(), static_cast<int>(got), XML_FALSE);
    }
    // The empty final call tells expat that the document is complete, which the loop cannot know
    // while it reads chunk by chunk.
    XML_Parse(parser, nullptr, 0, XML_TRUE);
    XML_ParserFree(parser);
    zip_fclose(file);
    // Nothing was changed, so the archive is dropped without writing; the entry read from it is
    // closed first.
    zip_discard(archive);
  }
}

// The floor: the least any .xlsx reader does, inflating the sheet part and one bare expat pass.
void BM_XlsxFloor(benchmark::State& state) {
  InflateAndTokenise(state, Workbook("batch.xlsx", WriteXlsx), "xl/worksheets/sheet1.xml", false);
}
// Its distance from BM_XlsxFloor is the price of the handler calls and of what expat prepares for
// them.
void BM_XlsxFloorSheetWithHandlers(benchmark::State& state) {
  InflateAndTokenise(state, Workbook("batch.xlsx", WriteXlsx), "xl/worksheets/sheet1.xml", true);
}
// The sheet holds only indices for its texts, so a reader that returns them must go through this
// part as well; its floor is the sum of both.
void BM_XlsxFloorSharedStrings(benchmark::State& state) {
  InflateAndTokenise(state, Workbook("batch.xlsx", WriteXlsx), "xl/sharedStrings.xml", false);
}
// The same floor for .ods, for comparison: its content.xml is larger than an .xlsx sheet.
void BM_OdsFloor(benchmark::State& state) {
  InflateAndTokenise(state, Workbook("batch.ods", WriteOds), "content.xml", false);
}

// Runs trasor-cli in-process with these five arguments on every iteration; a run that ends with
// another status than `expected` stops the benchmark with its standard error.
void RunCliInProcess(benchmark::State& state, const char* const (&argv)[5], int expected) {
  std::size_t written = 0;
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const trasor::cli::CliStreams streams{in, out, err, false, std::chrono::milliseconds(1000),
                                          {}, -1};
    if (trasor::cli::RunCli(5, argv, streams) != expected)
      state.SkipWithError(("trasor-cli ended otherwise: " + err.str()).c_str());
    written = out.str().size();
  }
  state.counters["out_kB"] = static_cast<double>(written) / 1000.0;
}

// The whole of `trasor-cli --view route --quiet batch.xlsx` in-process: reading, loading the
// batch, its check, the route, the savings and the route table, to compare with the floor above.
// Real time: the sheet is inflated on a thread beside its parse, the check runs beside the route
// and the savings, and the large aisles are sequenced on up to four threads, so the figure is
// that of up to five busy threads (the floor uses one).
void BM_CliRouteXlsx(benchmark::State& state) {
  const std::string path = Workbook("batch.xlsx", WriteXlsx).string();
  const char* const argv[] = {"trasor-cli", "--view", "route", "--quiet", path.c_str()};
  RunCliInProcess(state, argv, 0);
}

// One row of five cells "x" repeated down the whole worksheet, every row refused: the check's
// notes gather the rows into runs, and the table holds the row once.
void WriteOdsMillionRefusedRows(const std::filesystem::path& path) {
  std::ofstream(path, std::ios::binary) << trasor::testing::OdsOfTable(
      "<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
      "office:value-type=\"string\" table:number-columns-repeated=\"5\"><text:p>x</text:p>"
      "</table:table-cell></table:table-row>");
}

void BM_CliMillionRefusedRowsOds(benchmark::State& state) {
  const std::string path = Workbook("million-refused.ods", WriteOdsMillionRefusedRows).string();
  const char* const argv[] = {"trasor-cli", "--format", "json", "--quiet", path.c_str()};
  RunCliInProcess(state, argv, 3);
}

BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliRouteXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliMillionRefusedRowsOds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XlsxFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxFloorSheetWithHandlers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxFloorSharedStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OdsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXlsxLongComment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOdsRepeatedRowsThenDamage)->Unit(benchmark::kMillisecond);

}  // namespace
