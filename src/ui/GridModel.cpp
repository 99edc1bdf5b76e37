/*
 * Keeps the grid's texts, row marks and sizes and serves them through Qt's table model interface.
 * The view's reads come in by data and headerData and meet in GridData, which counts in grid rows;
 * its edits go through setData to SetCell. Size changes are wrapped in Qt's begin and end calls,
 * while changes of content are signalled once they are made. A held row may be shorter than the
 * grid is wide, so widening the grid touches no cells.
 */
#include "ui/GridModel.h"

#include <QBrush>
#include <algorithm>
#include <utility>

namespace trasor {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), cells_(1) {}

void GridModel::SetGridRows(int rows) {
  rows = std::max(rows, 1);
  if (rows == gridRows_)
    return;
  // Rows come and go as rows, not as a reset: a reset would forget the widths of the columns.
  if (rows > gridRows_) {
    // Model rows lie one below grid rows: growing from 3 to 5 grid rows inserts model rows 2 to 3.
    beginInsertRows({}, gridRows_ - 1, rows - 2);
    cells_.resize(static_cast<std::size_t>(rows));
    gridRows_ = rows;
    endInsertRows();
  } else {
    // Shrinking from 5 to 3 grid rows removes model rows 2 to 3. The marks go with their rows, or
    // rows added later would show them again.
    beginRemoveRows({}, rows - 1, gridRows_ - 2);
    cells_.resize(static_cast<std::size_t>(rows));
    marks_.DropFrom(rows);
    gridRows_ = rows;
    endRemoveRows();
  }
}

void GridModel::SetColumns(int columns) {
  columns = std::max(columns, 0);
  if (columns == columns_)
    return;
  if (columns > columns_) {
    beginInsertColumns({}, columns_, columns - 1);
    columns_ = columns;
    endInsertColumns();
  } else {
    beginRemoveColumns({}, columns, columns_ - 1);
    // Texts beyond the new width are really dropped; otherwise widening the grid again would bring
    // them back.
    CutRowsTo(columns);
    columns_ = columns;
    endRemoveColumns();
  }
}

void GridModel::CutRowsTo(int columns) {
  const auto width = static_cast<std::size_t>(columns);
  cells_.EditEveryRow([width](CellRow& row) {
    if (row.size() > width)
      row.resize(width);
  });
}

QString GridModel::Cell(int row, int column) const {
  if (row < 0 || row >= gridRows_ || column < 0 || column >= columns_)
    return {};
  return QString::fromStdString(
      CellAt(cells_, static_cast<std::size_t>(row), static_cast<std::size_t>(column)));
}

void GridModel::SetCell(int row, int column, const QString& text) {
  if (row < 0 || row >= gridRows_ || column < 0 || column >= columns_)
    return;
  const auto at = static_cast<std::size_t>(column);
  const std::string utf8 = text.toStdString();
  // Writing the text a cell already holds ends here, before MutableRow, so it neither gives a
  // shared row its own copy nor signals the view.
  if (CellAt(cells_, static_cast<std::size_t>(row), at) == utf8)
    return;
  CellRow& cells = cells_.MutableRow(static_cast<std::size_t>(row));
  // The row grows just far enough: writing column 4 of a row that holds 2 cells makes it 5 long.
  if (cells.size() <= at)
    cells.resize(at + 1);
  cells[at] = utf8;
  if (row == 0) {
    emit headerDataChanged(Qt::Horizontal, column, column);
  } else {
    const QModelIndex changed = index(row - 1, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
  }
}

void GridModel::ClearCells() {
  cells_ = CellTable(static_cast<std::size_t>(gridRows_));
  marks_.Clear();
  AnnounceAllChanged();
}

void GridModel::ReplaceCells(CellTable table) {
  cells_ = std::move(table);
  // The new table may have another shape, so it is fitted to the grid's row count and width before
  // the view hears of it.
  cells_.resize(static_cast<std::size_t>(gridRows_));
  CutRowsTo(columns_);
  marks_.Clear();
  AnnounceAllChanged();
}

void GridModel::AnnounceAllChanged() {
  if (columns_ > 0) {
    emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    // With the header row alone the model has no rows, and there would be no valid index to
    // signal.
    if (gridRows_ > 1)
      emit dataChanged(index(0, 0), index(gridRows_ - 2, columns_ - 1));
  }
}

CellTable GridModel::Table() const {
  CellTable table = cells_;
  const auto width = static_cast<std::size_t>(columns_);
  // Pads the copy to full width; the model's own rows stay short.
  table.EditEveryRow([width](CellRow& row) { row.resize(width); });
  return table;
}

void GridModel::MarkRows(int first, int last, const QColor& background, const QString& toolTip) {
  // The range is clipped to the grid: with 5 grid rows, 3 to 9 becomes 3 to 4. A range wholly
  // outside ends up with last below first and marks nothing.
  first = std::max(first, 0);
  last = std::min(last, gridRows_ - 1);
  if (last < first)
    return;
  marks_.Set(first, last, {background, toolTip});
  if (first == 0 && columns_ > 0)
    emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
  // A range can touch header and body at once: grid rows 0 to 3 signal the header above and model
  // rows 0 to 2 here.
  if (last >= 1 && columns_ > 0)
    emit dataChanged(index(std::max(first, 1) - 1, 0), index(last - 1, columns_ - 1),
                     {Qt::BackgroundRole, Qt::ToolTipRole});
}

void GridModel::SetRowsNumbered(bool numbered) {
  if (numbered == rowsNumbered_)
    return;
  rowsNumbered_ = numbered;
  if (gridRows_ > 1)
    emit headerDataChanged(Qt::Vertical, 0, gridRows_ - 2);
}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : gridRows_ - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant GridModel::GridData(int row, int column, int role) const {
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Cell(row, column);
    case Qt::BackgroundRole:
      if (const RowMarks::Mark* mark = marks_.Find(row))
        return QBrush(mark->background);
      return {};
    case Qt::ToolTipRole:
      if (const RowMarks::Mark* mark = marks_.Find(row))
        return mark->toolTip;
      return {};
    default:
      return {};
  }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid())
    return {};
  return GridData(index.row() + 1, index.column(), role);
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole)
    return false;
  SetCell(index.row() + 1, index.column(), value.toString());
  return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal)
    return GridData(0, section, role);
  // The row header carries no numbers unless the grid shows a worksheet's rows.
  if (role != Qt::DisplayRole)
    return {};
  // Section 0 is grid row 1, which is worksheet row 2.
  return rowsNumbered_ ? QString::number(section + 2) : QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

}  // namespace trasor
