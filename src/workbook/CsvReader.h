#pragma once

#include <string_view>

#include "data/CellTable.h"
#include "workbook/ReadOptions.h"

namespace trasor {

// Separated text as spreadsheet programs and warehouse systems export it: RFC 4180 quoting, the
// separator found among ';', tab and ',', UTF-16 (little or big endian) with its byte order mark,
// UTF-8 with or without one, or the chosen single-byte encoding (by default Windows-1250 when the
// bytes are no UTF-8). Every field is a text cell, taken verbatim. A quoted field that never ends
// refuses the text rather than swallowing the rest of it. Throws WorkbookError.
CellTable ReadCsvBytes(std::string_view bytes, CsvEncoding encoding = CsvEncoding::kAuto);

// The separator of the text: the candidate that splits the first records into the same number
// (more than one) of fields most often; ';' before tab before ',' on a tie, since Czech
// spreadsheet programs write ';' and use ',' as the decimal comma.
char DetectCsvSeparator(std::string_view text);

}  // namespace trasor
