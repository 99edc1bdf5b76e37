#pragma once

#include <ostream>

#include "app/GridView.h"
#include "cli/OutputFormat.h"

namespace trasor::cli {

// Hidden only matters for text: the summary reads better without its column captions, while TSV
// and CSV always carry them so that a spreadsheet gets named columns. Continued leaves the header
// out in every format: the rows continue a table whose header has been written already.
enum class HeaderRow { Shown, Hidden, Continued };

// Writes one grid view as text, TSV or CSV.
void WriteTable(const GridView& view, OutputFormat format, std::ostream& out,
                HeaderRow header = HeaderRow::Shown);

}  // namespace trasor::cli
