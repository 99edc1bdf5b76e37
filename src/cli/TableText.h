#pragma once

#include <string>

#include "app/GridView.h"
#include "cli/OutputFormat.h"

namespace trasor::cli {

// Shown: the table with its header row. Hidden matters for text alone: the summary reads better
// without its column captions, while TSV and CSV always name their columns for the programs that
// read them. Continued leaves the header row (and the byte order mark of csv-cz) out in every
// format: the rows continue a table whose header has been written already.
enum class TableHeader { Shown, Hidden, Continued };

// One grid view as text, TSV, CSV or csv-cz, written by the file writers of the views
// (TextTable, TsvTable, CsvTable): cells that cannot drive a terminal, columns aligned by their
// display width, numbers as numbers in the machine formats with the unit in the header. Throws
// InternalError for a format that is no table text (IsTableText).
std::string TableText(const GridView& view, OutputFormat format,
                      TableHeader header = TableHeader::Shown);

}  // namespace trasor::cli
