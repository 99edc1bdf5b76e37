#include "ui/StringGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "ui/ClipboardText.h"

namespace trasor {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
  QHeaderView* top = horizontalHeader();
  top->setFixedHeight(kHeaderHeight);
  top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  top->setHighlightSections(false);
  // The minimum first: a default below the style's minimum would be raised to it.
  top->setMinimumSectionSize(4);
  top->setDefaultSectionSize(kColumnWidth);
  top->setSectionResizeMode(QHeaderView::Interactive);
  top->setSectionsClickable(false);

  QHeaderView* side = verticalHeader();
  side->setMinimumSectionSize(4);
  side->setDefaultSectionSize(kRowHeight);
  side->setSectionResizeMode(QHeaderView::Interactive);
  side->setHighlightSections(false);
  side->setSectionsClickable(false);
  side->setFixedWidth(kPlainRowHeaderWidth);

  // Blocks of cells: drag, Shift extends the block, Ctrl adds cells or blocks to it.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setShowGrid(true);
  setColumnCount(0);
  setRowCount(0);
}

void StringGrid::SetRowCount(int rows) {
  ClearRowNumbers();
  const int oldBodyRows = rowCount();
  const int bodyRows = std::max(rows, 1) - 1;
  setRowCount(bodyRows);
  // The row header carries no numbers: the grid has no fixed column.
  for (int r = oldBodyRows; r < bodyRows; ++r)
    setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
}

void StringGrid::NumberWorksheetRows() {
  // New items, not new texts: Qt looks a changed header item up among all of them, which takes
  // seconds over a worksheet of 100,000 rows.
  for (int r = 0; r < rowCount(); ++r)
    setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 2)));
  QHeaderView* side = verticalHeader();
  const QString widest = QString::number(rowCount() + 1);
  const int margins = side->fontMetrics().horizontalAdvance(QStringLiteral("MM"));
  side->setFixedWidth(
      std::max(kPlainRowHeaderWidth, side->fontMetrics().horizontalAdvance(widest) + margins));
  side->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rowsNumbered_ = true;
}

void StringGrid::ClearRowNumbers() {
  if (!rowsNumbered_)
    return;
  for (int r = 0; r < rowCount(); ++r)
    setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
  verticalHeader()->setFixedWidth(kPlainRowHeaderWidth);
  rowsNumbered_ = false;
}

void StringGrid::SetColCount(int columns) {
  setColumnCount(std::max(columns, 0));
  EnsureHeaderItems();
}

void StringGrid::EnsureHeaderItems() {
  for (int c = 0; c < columnCount(); ++c) {
    if (horizontalHeaderItem(c) == nullptr)
      setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
  }
}

QString StringGrid::Cell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColCount())
    return {};
  const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
  return cell != nullptr ? cell->text() : QString();
}

void StringGrid::SetCell(int row, int column, const QString& text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColCount())
    return;
  if (row == 0) {
    horizontalHeaderItem(column)->setText(text);
    return;
  }
  if (QTableWidgetItem* cell = item(row - 1, column)) {
    cell->setText(text);
    return;
  }
  if (!text.isEmpty())
    setItem(row - 1, column, new QTableWidgetItem(text));
}

void StringGrid::ClearCells() {
  for (int c = 0; c < columnCount(); ++c) {
    QTableWidgetItem* header = horizontalHeaderItem(c);
    header->setText(QString());
    header->setData(Qt::BackgroundRole, QVariant());
    header->setData(Qt::ToolTipRole, QVariant());
  }
  clearContents();
}

void StringGrid::MarkRow(int row, const QColor& background, const QString& toolTip) {
  if (row < 0 || row >= RowCount())
    return;
  for (int c = 0; c < ColCount(); ++c) {
    QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(c) : item(row - 1, c);
    if (cell == nullptr) {
      cell = new QTableWidgetItem(QString());
      setItem(row - 1, c, cell);
    }
    cell->setBackground(background);
    cell->setToolTip(toolTip);
  }
}

QColor StringGrid::RowMark(int row) const {
  if (row < 0 || row >= RowCount() || ColCount() == 0)
    return {};
  const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(0) : item(row - 1, 0);
  if (cell == nullptr || cell->data(Qt::BackgroundRole).isNull())
    return {};
  return cell->background().color();
}

void StringGrid::SetTable(const CellTable& table) {
  std::size_t width = 0;
  for (const CellRow& row : table)
    width = std::max(width, row.size());
  setUpdatesEnabled(false);
  ClearCells();
  SetColCount(static_cast<int>(width));
  SetRowCount(static_cast<int>(table.size()));
  for (std::size_t r = 0; r < table.size(); ++r) {
    for (std::size_t c = 0; c < table[r].size(); ++c)
      SetCell(static_cast<int>(r), static_cast<int>(c), FromUtf8(table[r][c]));
  }
  setUpdatesEnabled(true);
}

CellTable StringGrid::Table() const {
  CellTable table;
  table.reserve(static_cast<std::size_t>(RowCount()));
  for (int r = 0; r < RowCount(); ++r) {
    CellRow row;
    row.reserve(static_cast<std::size_t>(ColCount()));
    for (int c = 0; c < ColCount(); ++c)
      row.push_back(Cell(r, c).toStdString());
    table.push_back(std::move(row));
  }
  return table;
}

void StringGrid::ShowView(const GridView& view) {
  CellTable table;
  table.reserve(view.RowCount());
  table.push_back(view.headers);
  for (const auto& row : view.rows)
    table.push_back(row);
  SetTable(table);
  // A record shorter than the headers leaves its last cells empty; the width is the headers'.
  SetColCount(static_cast<int>(view.ColumnCount()));
}

bool StringGrid::HasSelection() const {
  return !selectedRanges().isEmpty() || currentIndex().isValid();
}

// Several blocks chosen with Ctrl are copied as the one rectangle around them, so each cell keeps
// its place relative to the others when pasted; the cells between them stay empty.
CellTable StringGrid::SelectedBlock() const {
  int top = rowCount();
  int left = columnCount();
  int bottom = -1;
  int right = -1;
  for (const QTableWidgetSelectionRange& range : selectedRanges()) {
    top = std::min(top, range.topRow());
    left = std::min(left, range.leftColumn());
    bottom = std::max(bottom, range.bottomRow());
    right = std::max(right, range.rightColumn());
  }
  if (bottom < 0) {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
      return {};
    top = bottom = current.row();
    left = right = current.column();
  }
  const QItemSelectionModel* selection = selectionModel();
  const bool anySelected = !selectedRanges().isEmpty();
  CellTable block;
  for (int r = top; r <= bottom; ++r) {
    CellRow row;
    for (int c = left; c <= right; ++c) {
      const bool taken = !anySelected || selection->isSelected(model()->index(r, c));
      row.push_back(taken ? Cell(r + 1, c).toStdString() : std::string());
    }
    block.push_back(std::move(row));
  }
  return block;
}

void StringGrid::CopySelection() const {
  const CellTable block = SelectedBlock();
  if (!block.empty())
    QGuiApplication::clipboard()->setText(FromUtf8(ClipboardText(block)));
}

// Ctrl+C copies the block in place of the view's own copy, which takes the current cell alone.
void StringGrid::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    CopySelection();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

}  // namespace trasor
