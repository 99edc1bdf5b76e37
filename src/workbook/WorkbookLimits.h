#pragma once

#include <cstddef>
#include <cstdint>

namespace trasor::workbook_limits {

// Guards against hostile or damaged files; a real batch is a few thousand rows of five columns.
inline constexpr std::uint64_t kMaxFileBytes = 256ull << 20;
// Cells of the block from A1 to the last used cell, empty ones included.
inline constexpr std::uint64_t kMaxBlockCells = 10'000'000;
// Bytes of all cell texts together.
inline constexpr std::uint64_t kMaxTextBytes = 256ull << 20;
// Bytes of one .ods cell's text: a spreadsheet cell holds at most 32,767 characters.
inline constexpr std::size_t kMaxOdsCellTextBytes = 1u << 20;
// Inflated bytes of one zip entry, of all entries read, and the largest inflation ratio once an
// entry has grown past kRatioFreeBytes (small entries of real files compress very well). The
// ratio is taken against the compressed bytes actually read from the archive for the entry.
inline constexpr std::uint64_t kMaxEntryBytes = 512ull << 20;
inline constexpr std::uint64_t kMaxInflatedBytes = 1024ull << 20;
inline constexpr std::uint64_t kRatioFreeBytes = 16ull << 20;
inline constexpr std::uint64_t kMaxInflationRatio = 400;
// Bytes of one XML token (a start tag with its attributes, a comment, a processing instruction)
// and of one run of text between two tags. The parser holds an unfinished token whole, so a
// larger one is refused as soon as this much has arrived without it ending.
inline constexpr std::uint64_t kMaxXmlTokenBytes = 16ull << 20;
// Bytes of a small part read whole (the mimetype of a package).
inline constexpr std::uint64_t kMaxSmallPartBytes = 64u << 10;
// Shared strings of an .xlsx and strings of an .xls string table.
inline constexpr std::uint64_t kMaxSharedStrings = 16'000'000;
// Entries of each list of workbook facts (merged ranges, hidden rows, formulas without value).
inline constexpr std::size_t kMaxFactEntries = 1'048'576;
// Worksheet size of current spreadsheet programs.
inline constexpr std::uint32_t kMaxRows = 1'048'576;
inline constexpr std::uint32_t kMaxColumns = 16'384;

}  // namespace trasor::workbook_limits
