#pragma once

#include <string>
#include <vector>

namespace trasor {

class ZipArchive;

// The shared string table: each <si> as one text, rich-text runs joined, phonetic runs left out.
// Throws WorkbookError on damaged XML or a table beyond the limits.
std::vector<std::string> ReadXlsxSharedStrings(ZipArchive& archive, const std::string& part);

}  // namespace trasor
