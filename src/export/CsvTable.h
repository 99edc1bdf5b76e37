#pragma once

#include <string>

#include "app/GridView.h"

namespace trasor {

// The two CSV dialects. Both quote as RFC 4180 does (a field with the separator, a quote, CR or
// LF goes in quotes, a quote inside doubled), end every record with CR LF as RFC 4180 asks (every
// CSV reader takes it, and Windows spreadsheets expect it), write the header row always with the
// unit of a number column in it ("DÉLKA [m]"), and keep numbers free of units. A line break
// inside a cell stays, inside its quotes.
enum class CsvDialect {
  Programs,  // "csv": `,`, decimal point, UTF-8 without BOM
  Czech,     // "csv-cz": `;`, decimal comma, UTF-8 with BOM, as Czech spreadsheet programs open it
};

std::string CsvTable(const GridView& view, CsvDialect dialect);

}  // namespace trasor
