#include "ui/StringGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "ui/ClipboardText.h"

namespace trasor {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
  setModel(model_);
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
}

void StringGrid::SetRowCount(int rows) {
  ClearRowNumbers();
  model_->SetGridRows(rows);
}

// The numbers are the model's header data, worked out for the rows drawn: a worksheet of a
// million rows costs no more than one of ten.
void StringGrid::NumberWorksheetRows() {
  model_->SetRowsNumbered(true);
  QHeaderView* side = verticalHeader();
  const QString widest = QString::number(RowCount());
  const int margins = side->fontMetrics().horizontalAdvance(QStringLiteral("MM"));
  side->setFixedWidth(
      std::max(kPlainRowHeaderWidth, side->fontMetrics().horizontalAdvance(widest) + margins));
  side->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void StringGrid::ClearRowNumbers() {
  if (!model_->RowsNumbered())
    return;
  model_->SetRowsNumbered(false);
  verticalHeader()->setFixedWidth(kPlainRowHeaderWidth);
}

void StringGrid::SetColCount(int columns) {
  model_->SetColumns(columns);
}

QString StringGrid::Cell(int row, int column) const {
  return model_->Cell(row, column);
}

void StringGrid::SetCell(int row, int column, const QString& text) {
  model_->SetCell(row, column, text);
}

void StringGrid::ClearCells() {
  model_->ClearCells();
}

void StringGrid::MarkRow(int row, const QColor& background, const QString& toolTip) {
  MarkRows(row, row, background, toolTip);
}

void StringGrid::MarkRows(int first, int last, const QColor& background, const QString& toolTip) {
  model_->MarkRows(first, last, background, toolTip);
}

QColor StringGrid::RowMark(int row) const {
  if (row < 0 || row >= RowCount() || ColCount() == 0)
    return {};
  const RowMarks::Mark* mark = model_->MarkOf(row);
  return mark != nullptr ? mark->background : QColor();
}

void StringGrid::SetTable(const CellTable& table) {
  SetTable(CellTable(table));
}

void StringGrid::SetTable(CellTable&& table) {
  std::size_t width = 0;
  for (const CellRow& row : table)
    width = std::max(width, row.size());
  SetColCount(static_cast<int>(width));
  SetRowCount(static_cast<int>(table.size()));
  model_->ReplaceCells(std::move(table));
}

CellTable StringGrid::Table() const {
  return model_->Table();
}

void StringGrid::ShowView(const GridView& view) {
  CellTable table;
  table.reserve(view.RowCount());
  table.push_back(view.headers);
  for (const auto& row : view.rows)
    table.push_back(row);
  SetTable(std::move(table));
  // A record shorter than the headers leaves its last cells empty; the width is the headers'.
  SetColCount(static_cast<int>(view.ColumnCount()));
}

bool StringGrid::HasSelection() const {
  return selectionModel()->hasSelection() || currentIndex().isValid();
}

// Several blocks chosen with Ctrl are copied as the one rectangle around them, so each cell keeps
// its place relative to the others when pasted; the cells between them stay empty.
CellTable StringGrid::SelectedBlock() const {
  const QItemSelection selection = selectionModel()->selection();
  int top = model_->rowCount();
  int left = model_->columnCount();
  int bottom = -1;
  int right = -1;
  for (const QItemSelectionRange& range : selection) {
    top = std::min(top, range.top());
    left = std::min(left, range.left());
    bottom = std::max(bottom, range.bottom());
    right = std::max(right, range.right());
  }
  if (bottom < 0) {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
      return {};
    top = bottom = current.row();
    left = right = current.column();
  }
  // One block selected is the whole rectangle; only blocks chosen with Ctrl leave gaps to ask for.
  const bool whole = selection.size() <= 1;
  CellTable block;
  CellRow pending;
  std::size_t repeats = 0;
  for (int r = top; r <= bottom; ++r) {
    const CellRow& cells = model_->Row(r + 1);
    // Rows that share their cells give one row of the block, held once for all of them.
    if (whole && r > top && &cells == &model_->Row(r)) {
      ++repeats;
      continue;
    }
    CellRow row;
    row.reserve(static_cast<std::size_t>(right - left + 1));
    for (int c = left; c <= right; ++c) {
      const bool taken = whole || selection.contains(model_->index(r, c));
      const auto at = static_cast<std::size_t>(c);
      row.push_back(taken && at < cells.size() ? cells[at] : std::string());
    }
    if (repeats > 0 && row == pending) {
      ++repeats;
      continue;
    }
    block.AppendRepeated(std::move(pending), repeats);
    pending = std::move(row);
    repeats = 1;
  }
  block.AppendRepeated(std::move(pending), repeats);
  return block;
}

void StringGrid::CopySelection() const {
  // An empty block leaves the clipboard as it was.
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
  QTableView::keyPressEvent(event);
}

}  // namespace trasor
