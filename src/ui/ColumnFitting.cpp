#include "ui/ColumnFitting.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "ui/StringGrid.h"

namespace trasor {
namespace {

// The grid row whose text in the column is widest in the grid's font; -1 for a column of empty
// cells. A row that shares the cells of the row before it cannot be wider than that one, and a
// text met before is not measured again (a column of addresses or pieces repeats its texts).
int WidestRow(const GridModel& cells, int column, const QFontMetrics& metrics) {
  const auto at = static_cast<std::size_t>(column);
  int widestRow = -1;
  int widest = 0;
  const CellRow* previous = nullptr;
  std::unordered_set<std::string_view> measured;
  for (int row = 1; row < cells.GridRows(); ++row) {
    const CellRow& current = cells.Row(row);
    if (&current == previous)
      continue;
    previous = &current;
    if (at >= current.size() || current[at].empty() || !measured.insert(current[at]).second)
      continue;
    const int width = metrics.horizontalAdvance(QString::fromStdString(current[at]));
    if (width > widest) {
      widest = width;
      widestRow = row;
    }
  }
  return widestRow;
}

}  // namespace

void FitColumnsToContents(StringGrid& grid, const std::vector<int>& floorWidths, int maximumWidth) {
  QHeaderView* header = grid.horizontalHeader();
  const QFontMetrics metrics = grid.fontMetrics();
  const int gridLine = grid.showGrid() ? 1 : 0;
  for (int c = 0; c < grid.ColCount(); ++c) {
    const int floor = static_cast<std::size_t>(c) < floorWidths.size()
                          ? floorWidths[static_cast<std::size_t>(c)]
                          : header->defaultSectionSize();
    int wanted = header->sectionSizeHint(c);
    const int row = WidestRow(grid.Model(), c, metrics);
    if (row >= 1)
      wanted = std::max(wanted,
                        grid.sizeHintForIndex(grid.model()->index(row - 1, c)).width() + gridLine);
    grid.setColumnWidth(c, std::max(floor, std::min(wanted, maximumWidth)));
  }
}

}  // namespace trasor
