/*
 * Sizes columns in two stages: a scan of text widths picks one row per column, then the view's
 * size hint measures that cell alone. The result is held between the floor and the maximum.
 */
#include "ui/ColumnFitting.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

namespace trasor {
namespace {

// The row whose text in the column is widest in the table's font; -1 for a column of empty cells.
int WidestRow(const QTableWidget& table, int column, const QFontMetrics& metrics) {
  int widestRow = -1;
  int widest = 0;
  for (int row = 0; row < table.rowCount(); ++row) {
    const QTableWidgetItem* cell = table.item(row, column);
    if (cell == nullptr || cell->text().isEmpty())
      continue;
    const int width = metrics.horizontalAdvance(cell->text());
    // Strictly greater, so the first of equally wide rows wins.
    if (width > widest) {
      widest = width;
      widestRow = row;
    }
  }
  return widestRow;
}

}  // namespace

void FitColumnsToContents(QTableWidget& table, const std::vector<int>& floorWidths,
                          int maximumWidth) {
  QHeaderView* header = table.horizontalHeader();
  const QFontMetrics metrics = table.fontMetrics();
  const int gridLine = table.showGrid() ? 1 : 0;
  for (int c = 0; c < table.columnCount(); ++c) {
    const int floor = static_cast<std::size_t>(c) < floorWidths.size()
                          ? floorWidths[static_cast<std::size_t>(c)]
                          : header->defaultSectionSize();
    int wanted = header->sectionSizeHint(c);
    const int row = WidestRow(table, c, metrics);
    // The size hint covers the cell without its grid line, so that pixel is added here.
    if (row >= 0)
      wanted =
          std::max(wanted, table.sizeHintForIndex(table.model()->index(row, c)).width() + gridLine);
    // The floor is applied last and beats the maximum: with floor 500, maximum 400 and wanted 450,
    // the column gets 500.
    table.setColumnWidth(c, std::max(floor, std::min(wanted, maximumWidth)));
  }
}

}  // namespace trasor
