#include "cli/TableWriter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "text/Utf8Text.h"

namespace trasor::cli {
namespace {

constexpr std::size_t kColumnGap = 2;

// Text and TSV have no quoting: a tab or a line break inside a cell (a description typed with
// Alt+Enter) would break the columns, so it shows as one blank.
std::string OnOneLine(const std::string& cell) {
  std::string result = cell;
  std::replace_if(
      result.begin(), result.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; },
      ' ');
  return result;
}

std::vector<std::vector<std::string>> AllRows(const GridView& view, HeaderRow header) {
  std::vector<std::vector<std::string>> rows;
  if (header == HeaderRow::Shown)
    rows.push_back(view.headers);
  for (const auto& row : view.rows) {
    std::vector<std::string> cells = row;
    cells.resize(view.ColumnCount());
    rows.push_back(std::move(cells));
  }
  return rows;
}

void WriteText(const GridView& view, HeaderRow header, std::ostream& out) {
  auto rows = AllRows(view, header);
  for (auto& row : rows) {
    for (auto& cell : row)
      cell = OnOneLine(cell);
  }
  std::vector<std::size_t> widths(view.ColumnCount(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0)
        line.append(kColumnGap, ' ');
      line += row[c];
      if (c + 1 < row.size())
        line.append(widths[c] - DisplayWidth(row[c]), ' ');
    }
    // The last column is not padded; blanks before it stay when it is empty, so trim them.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}

// TSV and CSV always name their columns, unless they continue a table.
HeaderRow MachineHeader(HeaderRow header) {
  return header == HeaderRow::Continued ? HeaderRow::Hidden : HeaderRow::Shown;
}

void WriteTsv(const GridView& view, HeaderRow header, std::ostream& out) {
  for (const auto& row : AllRows(view, MachineHeader(header))) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0)
        out << '\t';
      out << OnOneLine(row[c]);
    }
    out << '\n';
  }
}

std::string CsvField(const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos)
    return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"')
      quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void WriteCsv(const GridView& view, HeaderRow header, std::ostream& out) {
  for (const auto& row : AllRows(view, MachineHeader(header))) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0)
        out << ',';
      out << CsvField(row[c]);
    }
    out << "\r\n";
  }
}

}  // namespace

void WriteTable(const GridView& view, OutputFormat format, std::ostream& out, HeaderRow header) {
  switch (format) {
    case OutputFormat::Text:
      WriteText(view, header, out);
      return;
    case OutputFormat::Tsv:
      WriteTsv(view, header, out);
      return;
    case OutputFormat::Csv:
      WriteCsv(view, header, out);
      return;
    case OutputFormat::Json:
      break;
  }
  throw InternalError("a grid view has no JSON form of its own; JSON is the run document");
}

}  // namespace trasor::cli
