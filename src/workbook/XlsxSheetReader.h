#pragma once

#include <string>
#include <vector>

#include "data/CellTable.h"

namespace trasor {

class XlsxStyles;
class ZipArchive;

// Streams one worksheet part into its block of cells. <dimension> is ignored; a row or cell
// without its r attribute takes the place after the one before it.
CellTable ReadXlsxSheet(ZipArchive& archive, const std::string& part,
                        const std::vector<std::string>& sharedStrings, const XlsxStyles& styles,
                        bool dateSystem1904);

}  // namespace trasor
