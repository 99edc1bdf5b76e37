#pragma once

#include <string_view>

#include "data/CellTable.h"

namespace trasor {

class ZipArchive;

// The block of the first table of an OpenDocument spreadsheet (its content.xml). Repeated empty
// rows and cells only move the position on, so the million repeated rows that end real files
// cost nothing. Throws WorkbookError.
CellTable ReadOds(ZipArchive& archive);
CellTable ReadOdsBytes(std::string_view bytes);

}  // namespace trasor
