#pragma once

#include <string_view>

#include "data/CellTable.h"

namespace trasor {

// Separated text as spreadsheet programs and warehouse systems export it: RFC 4180 quoting, the
// separator found among ';', tab and ',', UTF-8 with or without byte order mark, or Windows-1250
// when the bytes are no UTF-8. Every field is a text cell, taken verbatim. Throws WorkbookError.
CellTable ReadCsvBytes(std::string_view bytes);

// The separator of the text: the candidate that splits the first records into the same number
// (more than one) of fields most often; ';' before tab before ',' on a tie, since Czech
// spreadsheet programs write ';' and use ',' as the decimal comma.
char DetectCsvSeparator(std::string_view text);

}  // namespace trasor
