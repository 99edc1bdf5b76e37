#pragma once

namespace trasor::cli {

// How the results are written: to standard output in the form --format names, or into the file
// --output names in the form of its extension.
enum class OutputFormat {
  Text,   // aligned columns for a person at the terminal (.txt)
  Tsv,    // tab-separated, one row per line, numbers with a point: pastes into a spreadsheet
  Csv,    // RFC 4180 for programs: `,`, numbers with a point, units in the header
  CsvCz,  // csv-cz: as Czech spreadsheet programs open it (`;`, decimal comma, BOM)
  Json,   // the whole run as one document, for programs
  Xlsx,   // --output FILE.xlsx only: the view as a workbook of one sheet
  Pdf,    // --view picker --output FILE.pdf only: the printed picker list
};

// The formats that are a table of the view as text (every one but JSON, .xlsx and PDF).
constexpr bool IsTableText(OutputFormat format) {
  return format == OutputFormat::Text || format == OutputFormat::Tsv ||
         format == OutputFormat::Csv || format == OutputFormat::CsvCz;
}

}  // namespace trasor::cli
