#pragma once

#include <string>
#include <vector>

#include "workbook/ReadResult.h"

namespace trasor {

class XlsxStyles;
class ZipArchive;

// The shared strings of a package, and whether it has a table of them at all.
struct XlsxSharedStringTable {
  bool present = false;
  std::vector<std::string> strings;
};

// Streams one worksheet part into its block of cells and the facts of the sheet: merged ranges,
// hidden rows and formulas without a stored value. <dimension> is ignored; a row or cell without
// its r attribute takes the place after the one before it.
ReadResult ReadXlsxSheet(ZipArchive& archive, const std::string& part,
                         const XlsxSharedStringTable& sharedStrings, const XlsxStyles& styles,
                         bool dateSystem1904);

}  // namespace trasor
