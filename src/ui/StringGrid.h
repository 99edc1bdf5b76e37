#pragma once

#include <QColor>
#include <QString>
#include <QTableView>

#include "app/GridView.h"
#include "data/CellTable.h"
#include "ui/GridModel.h"

namespace trasor {

// The window's text grid. Grid row 0 is the fixed header row, drawn as the table's column header
// (its lines drag to size the columns); rows 1 and on are the editable cells, with a slim row
// header whose lines drag to size the rows. Row counts include the header row, as the views and
// the import count them. The cells live in a GridModel: a table that repeats one row a million
// times costs the grid that one row, and a run of marked rows one mark.
class StringGrid : public QTableView {
  Q_OBJECT

 public:
  explicit StringGrid(QWidget* parent = nullptr);

  int RowCount() const { return model_->GridRows(); }
  int ColCount() const { return model_->Columns(); }
  // At least the header row.
  void SetRowCount(int rows);
  void SetColCount(int columns);

  // Empty text for a cell outside the grid.
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);

  // Every cell, header row included, to the empty text, and every mark gone; the sizes stay.
  void ClearCells();
  // Marks a row (0 is the header row) with a background colour and a tooltip; its texts stay as
  // they are, so the copy of the grid is still the table.
  void MarkRow(int row, const QColor& background, const QString& toolTip);
  // Marks rows `first` to `last` (both included) at once, however many they are.
  void MarkRows(int first, int last, const QColor& background, const QString& toolTip);
  // The colour a row is marked with; invalid for a row without a mark.
  QColor RowMark(int row) const;
  // Resizes the grid to the table (rows, and the width of its longest row) and writes it.
  void SetTable(const CellTable& table);
  // The same, taking the table's cells over in place of a copy.
  void SetTable(CellTable&& table);
  // All rows, header row included, every row ColCount() long.
  CellTable Table() const;
  // ClearCells, then the view's size, headers and records.
  void ShowView(const GridView& view);
  // The row header of a worksheet's table shows each row's worksheet row number, so that a note
  // on "řádek 12" can be found: grid row 0, the header row, is worksheet row 1. The numbers go
  // with the next change of the row count (every view and table sets it).
  void NumberWorksheetRows();

  // The selected block: the smallest rectangle around every selected cell, cells of the rectangle
  // that are not selected as the empty text; the current cell alone when nothing is selected, and
  // no rows when there is no current cell either. Rows are cell rows, never the header row.
  CellTable SelectedBlock() const;
  // Puts the selected block on the clipboard in the form of "Kopíruj formát xls".
  void CopySelection() const;
  bool HasSelection() const;

  const GridModel& Model() const { return *model_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

  static constexpr int kHeaderHeight = 24;  // pixels
  static constexpr int kRowHeight = 18;     // pixels
  static constexpr int kColumnWidth = 64;   // pixels, for columns that no view sized

 private:
  void ClearRowNumbers();

  static constexpr int kPlainRowHeaderWidth = 10;  // pixels: a slim bar without numbers
  GridModel* model_;
};

}  // namespace trasor
