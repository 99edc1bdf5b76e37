#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include "data/CellTable.h"
#include "ui/RowMarks.h"

namespace trasor {

// The cells of the window's grid as the view reads them. Grid row 0, the header row, is the
// horizontal header's data; grid row r + 1 is the model's row r. The cells are a CellTable, so
// a table whose rows repeat one row (a worksheet that repeats a row a million times) keeps it once
// here too; a write gives the row it changes a copy of its own. The marks of rows are runs.
class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit GridModel(QObject* parent = nullptr);

  // Grid rows, header row included: at least 1.
  int GridRows() const { return gridRows_; }
  int Columns() const { return columns_; }
  void SetGridRows(int rows);
  void SetColumns(int columns);

  // The text of a cell; empty outside the grid.
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);
  // The cells of a grid row as held: rows that share their cells give one and the same row.
  const CellRow& Row(int row) const { return cells_[static_cast<std::size_t>(row)]; }

  // Every cell to the empty text and every mark gone; the sizes stay.
  void ClearCells();
  // The table's cells in place of the grid's, the sizes as they are (cells beyond them dropped);
  // the marks gone.
  void ReplaceCells(CellTable table);
  // All grid rows, each Columns() long.
  CellTable Table() const;

  void MarkRows(int first, int last, const QColor& background, const QString& toolTip);
  const RowMarks::Mark* MarkOf(int row) const { return marks_.Find(row); }

  // Whether the vertical header shows each row's worksheet row number (grid row 0 is row 1).
  void SetRowsNumbered(bool numbered);
  bool RowsNumbered() const { return rowsNumbered_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QVariant GridData(int row, int column, int role) const;
  void CutRowsTo(int columns);
  void AnnounceAllChanged();

  CellTable cells_;  // GridRows() rows, each at most Columns() long
  int gridRows_ = 1;
  int columns_ = 0;
  RowMarks marks_;  // by grid row
  bool rowsNumbered_ = false;
};

}  // namespace trasor
