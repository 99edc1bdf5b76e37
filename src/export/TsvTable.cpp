/*
 * Builds tab-separated text from a grid: the header row, then the records, numbers with a decimal
 * point and other cells through OneLine. Nothing is quoted, so the columns hold only because
 * OneLine leaves no tab or line break in a cell.
 */
#include "export/TsvTable.h"

#include "export/OneLine.h"
#include "export/StoredNumber.h"

namespace trasor {
namespace {

void AppendRow(std::string& out, std::size_t columns, const auto& cellOf) {
  for (std::size_t c = 0; c < columns; ++c) {
    if (c > 0)
      out += '\t';
    out += cellOf(c);
  }
  out += '\n';
}

}  // namespace

std::string TsvTable(const GridView& view) {
  const std::size_t columns = view.ColumnCount();
  std::string out;
  AppendRow(out, columns, [&view](std::size_t c) { return OneLine(view.MachineHeader(c)); });
  const std::size_t records = HasNoRecords(view) ? 0 : view.rows.size();
  for (std::size_t r = 0; r < records; ++r) {
    const auto& row = view.rows[r];
    AppendRow(out, columns, [&](std::size_t c) {
      // Missing cells at a row's end become empty ones, keeping the columns aligned.
      if (c >= row.size())
        return std::string();
      if (const auto number = StoredNumberOf(row[c], view.TypeAt(r, c)))
        return number->pointText;
      return OneLine(row[c]);
    });
  }
  return out;
}

}  // namespace trasor
