#pragma once

#include <zip.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trasor::fuzz {

// A zip archive built in memory from (name, content) pairs, so that a fuzzer can hand the XML
// parts of a package to the reader without the checksums of a mutated archive stopping it first.
// Deflated at the fastest level unless asked otherwise: tests build packages of many megabytes.
inline std::string BuildZip(const std::vector<std::pair<std::string, std::string>>& entries,
                            zip_uint32_t compressionLevel = 1) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  zip_source_keep(buffer);
  for (const auto& [name, content] : entries) {
    zip_source_t* part = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), part, ZIP_FL_OVERWRITE);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                             compressionLevel);
  }
  zip_close(archive);
  std::string bytes;
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  bytes.resize(static_cast<std::size_t>(size));
  zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

// The input split at NUL bytes (which XML cannot hold) into at most `count` parts.
inline std::vector<std::string> SplitAtNul(std::string_view input, std::size_t count) {
  std::vector<std::string> parts;
  while (parts.size() + 1 < count) {
    const std::size_t nul = input.find('\0');
    if (nul == std::string_view::npos)
      break;
    parts.emplace_back(input.substr(0, nul));
    input.remove_prefix(nul + 1);
  }
  parts.emplace_back(input);
  return parts;
}

// An .xlsx package around XML parts taken from the input: the worksheet, then (after NUL bytes)
// the shared strings, the styles and the workbook part, each replaced by a plain default when the
// input has fewer parts.
inline std::string XlsxPackageOfParts(std::string_view input) {
  static const char* const kWorkbook =
      "<workbook xmlns:r=\"r\"><workbookPr date1904=\"0\"/><sheets><sheet name=\"a\" "
      "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  static const char* const kRelationships =
      "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
      "Target=\"worksheets/s.xml\"/><Relationship Id=\"rId2\" Type=\"x/sharedStrings\" "
      "Target=\"/xl/sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"x/styles\" "
      "Target=\"styles.xml\"/></Relationships>";
  const auto parts = SplitAtNul(input, 4);
  return BuildZip({{"xl/workbook.xml", parts.size() > 3 ? parts[3] : kWorkbook},
                   {"xl/_rels/workbook.xml.rels", kRelationships},
                   {"xl/worksheets/s.xml", parts[0]},
                   {"xl/sharedStrings.xml", parts.size() > 1 ? parts[1] : "<sst/>"},
                   {"xl/styles.xml", parts.size() > 2 ? parts[2] : "<styleSheet/>"}});
}

// An .ods package whose content.xml is the input.
inline std::string OdsPackageOfContent(std::string_view input) {
  return BuildZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                   {"content.xml", std::string(input)}});
}

}  // namespace trasor::fuzz
