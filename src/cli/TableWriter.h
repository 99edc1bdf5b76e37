#pragma once

#include <ostream>

#include "app/GridView.h"
#include "cli/OutputFormat.h"

namespace trasor::cli {

enum class HeaderRow { Shown, Hidden };

// Writes one grid view as text, TSV or CSV. `header` only matters for text: the summary reads
// better without its column captions, while TSV and CSV always carry them so that a spreadsheet
// gets named columns.
void WriteTable(const GridView& view, OutputFormat format, std::ostream& out,
                HeaderRow header = HeaderRow::Shown);

}  // namespace trasor::cli
