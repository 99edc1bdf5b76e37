#pragma once

#include <optional>
#include <string>

#include "cli/OutputFormat.h"

namespace trasor::cli {

// The format of --output FILE by the extension of FILE, letter case aside: .txt text, .tsv TSV,
// .csv CSV in the dialect `csvDialect` names (CsvCz for csv-cz, else the one for programs),
// .xlsx, .json (the run document), .pdf (the printed picker list). nullopt for any other.
std::optional<OutputFormat> FileFormatOf(const std::string& path, OutputFormat csvDialect);

// Whether --format `given` says what the extension says, so that both may stand together: text
// and .txt, tsv and .tsv, csv or csv-cz and .csv, json and .json. No --format agrees with .xlsx
// or .pdf, which it cannot name.
bool FormatsAgree(OutputFormat given, OutputFormat ofFile);

// The two paths name one file: the same file where both exist (links included), else the same
// path once made absolute and normal. Writing one would destroy the other.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace trasor::cli
