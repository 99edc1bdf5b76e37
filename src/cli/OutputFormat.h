#pragma once

namespace trasor::cli {

// How a view goes to standard output.
enum class OutputFormat {
  Text,  // aligned columns for a person at the terminal
  Tsv,   // tab-separated, one row per line: pastes into a spreadsheet
  Csv,   // RFC 4180
  Json,  // the whole run as one document, for programs
};

}  // namespace trasor::cli
