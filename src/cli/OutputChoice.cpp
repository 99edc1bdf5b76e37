/*
 * Settles where and in what form results go, from paths and formats alone. FileFormatOf derives a
 * format from the extension, FormatsAgree compares such a format with the one given by name, and
 * SameFile tells whether two paths would hit one file.
 */
#include "cli/OutputChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "export/ViewFile.h"

namespace trasor::cli {
namespace {

std::string LowerExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // tolower is undefined for negative values, so the character passes through unsigned char: a
  // UTF-8 byte in the extension may be negative as a plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

std::optional<OutputFormat> FileFormatOf(const std::string& path, OutputFormat csvDialect) {
  const std::string extension = LowerExtension(path);
  // JSON and PDF are settled first because ViewFileFormat, as mapped below, has no counterpart for
  // them.
  if (extension == ".json")
    return OutputFormat::Json;
  if (extension == ".pdf")
    return OutputFormat::Pdf;
  // Anything but CsvCz selects the plain dialect, so a caller may pass whatever format it holds.
  const auto dialect =
      csvDialect == OutputFormat::CsvCz ? ViewFileFormat::CsvCz : ViewFileFormat::Csv;
  const std::optional<ViewFileFormat> view = ViewFileFormatOf(path, dialect);
  if (!view)
    return std::nullopt;
  switch (*view) {
    case ViewFileFormat::Text:
      return OutputFormat::Text;
    case ViewFileFormat::Tsv:
      return OutputFormat::Tsv;
    case ViewFileFormat::Csv:
      return OutputFormat::Csv;
    case ViewFileFormat::CsvCz:
      return OutputFormat::CsvCz;
    case ViewFileFormat::Xlsx:
      return OutputFormat::Xlsx;
  }
  return std::nullopt;
}

bool FormatsAgree(OutputFormat given, OutputFormat ofFile) {
  const auto csv = [](OutputFormat f) {
    return f == OutputFormat::Csv || f == OutputFormat::CsvCz;
  };
  // As soon as one side is CSV, both must be, in either dialect: csv-cz agrees with a .csv file
  // read as Csv, but tsv does not.
  if (csv(given) || csv(ofFile))
    return csv(given) && csv(ofFile);
  return given == ofFile && given != OutputFormat::Xlsx && given != OutputFormat::Pdf;
}

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  // False also when the files cannot be compared, for instance because neither exists yet; the
  // paths then decide.
  if (fs::equivalent(a, b, error))
    return true;
  // Absolute first: a relative path whose first part does not exist stays relative otherwise.
  const fs::path left = fs::weakly_canonical(fs::absolute(a, error), error);
  // A path that cannot be resolved counts as a different file.
  if (error)
    return false;
  const fs::path right = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && left == right;
}

}  // namespace trasor::cli
