#pragma once

#include <string_view>

#include "workbook/ReadResult.h"

namespace trasor {

class ZipArchive;

// The block of the first table of an OpenDocument spreadsheet (its content.xml) and the facts of
// the workbook. Repeated empty rows and cells only move the position on, so the million repeated
// rows that end real files cost nothing; repeated rows and cells with values are counted against
// the limits before a cell is built, and nothing is built before the whole part has proved
// well-formed. A package whose content is encrypted is refused as such. Throws WorkbookError.
ReadResult ReadOds(ZipArchive& archive);
ReadResult ReadOdsBytes(std::string_view bytes);

}  // namespace trasor
