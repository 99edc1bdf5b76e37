#pragma once

#include <string_view>
#include <vector>

#include "workbook/ReadResult.h"

namespace trasor {

class CompoundFile;

// The block of the first worksheet of a legacy Excel workbook (BIFF8 of Excel 97 and later, or
// BIFF5 of Excel 5/95) in an OLE2 compound file, and the facts of the workbook. Formula cells give
// their cached results. The DIMENSIONS record is never trusted: the block comes from the cells
// themselves. Throws WorkbookError.
ReadResult ReadXls(const CompoundFile& file);
ReadResult ReadXlsBytes(std::string_view bytes);

// The two steps of ReadXls, so that a caller can free the file before the records are read:
// the workbook stream of the compound file, and the block of its first worksheet.
std::vector<unsigned char> ReadXlsWorkbookStream(const CompoundFile& file);
ReadResult ReadXlsWorkbookRecords(const std::vector<unsigned char>& stream);

}  // namespace trasor
