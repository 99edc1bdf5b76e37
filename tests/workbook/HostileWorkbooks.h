#pragma once

// Careless and hostile workbooks, made in memory: the reader's tests and the CLI's tests of the
// real binary both feed them in.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzPackages.h"

namespace trasor::testing {

inline constexpr std::size_t kMiB = 1u << 20;

// Text that deflates about 60:1, as the XML of real files does, so that only the token guard
// and not the inflation ratio can stop it.
inline std::string Filler(std::size_t bytes) {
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

inline const char* const kRows =
    "<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c></row>";

inline std::string Worksheet(const std::string& inside) {
  return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
         inside + "</worksheet>";
}

inline std::string XlsxOfSheet(const std::string& sheet) {
  return fuzz::XlsxPackageOfParts(sheet);
}

inline const char* const kWorkbook =
    "<workbook xmlns:r=\"r\"><sheets><sheet name=\"a\" r:id=\"rId1\"/></sheets></workbook>";
inline const char* const kRelationships =
    "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
    "Target=\"worksheets/s.xml\"/></Relationships>";

// An .xlsx whose workbook names no shared string table.
inline std::string XlsxWithoutSharedStrings(const std::string& sheet) {
  return fuzz::BuildZip({{"xl/workbook.xml", kWorkbook},
                         {"xl/_rels/workbook.xml.rels", kRelationships},
                         {"xl/worksheets/s.xml", sheet}});
}

inline std::string OdsOfTable(const std::string& table, const std::string& before = "") {
  return fuzz::OdsPackageOfContent(
      "<office:document-content xmlns:office=\"o\" xmlns:table=\"t\" xmlns:text=\"x\">" + before +
      "<office:body><office:spreadsheet><table:table table:name=\"A\">" + table +
      "</table:table></office:spreadsheet></office:body></office:document-content>");
}

// The archive with the compressed size of one entry claimed as `claimed` in both its local
// header and the central directory, as a zip bomb that hides from a ratio check does.
inline std::string ClaimCompressedSize(std::string zip, const std::string& entry,
                                       std::uint32_t claimed) {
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

inline std::string EncryptedOds() {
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

inline std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// A sheet of 42 MB that deflates a thousand to one, with its compressed size claimed as 4 GiB, as
// a zip bomb that hides from a ratio check does.
inline std::string LyingZipBomb() {
  std::string padding;
  for (int i = 0; i < 7'000'000; ++i)
    padding += "<row/>";
  const std::string sheet =
      Worksheet("<sheetData>" + std::string(kRows) + padding + "</sheetData>");
  return ClaimCompressedSize(fuzz::BuildZip({{"xl/workbook.xml", kWorkbook},
                                             {"xl/_rels/workbook.xml.rels", kRelationships},
                                             {"xl/worksheets/s.xml", sheet}},
                                            9),
                             "xl/worksheets/s.xml", 0xF0000000u);
}

// A million repeated rows of nine cells, then damaged XML: nothing may be built before the damage
// is found.
inline std::string RepeatedRowsThenDamage() {
  return OdsOfTable(
      "<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
      "office:value-type=\"string\" table:number-columns-repeated=\"9\"><text:p>"
      "abcdefgh</text:p></table:table-cell></table:table-row><table:table-row>");
}

}  // namespace trasor::testing
