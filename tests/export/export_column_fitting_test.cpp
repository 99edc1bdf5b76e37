// Columns that fit: after a view fills the grid, no header, code or address is elided, no
// column is narrower than at start, none wider than the maximum.
#include <QHeaderView>
#include <QTest>

#include "ExampleViews.h"
#include "ui/ColumnFitting.h"
#include "ui/StringGrid.h"

using namespace trasor;
using namespace trasor::testing;

namespace {

const std::vector<int> kStartWidths = {76, 117, 107, 79, 182, 64, 64, 64};  // the window's

// The widest width any cell of the column asks for, header included, as the view measures it.
int WidestHint(StringGrid& grid, int column) {
  int widest = grid.horizontalHeader()->sectionSizeHint(column);
  for (int row = 0; row < grid.model()->rowCount(); ++row)
    widest = std::max(widest, grid.sizeHintForIndex(grid.model()->index(row, column)).width());
  return widest;
}

}  // namespace

class ColumnFittingTest : public QObject {
  Q_OBJECT

 private slots:
  void thePickerListShowsEveryCodeWhole();
  void columnsNeverShrinkBelowTheStartNorGrowBeyondTheMaximum();
};

void ColumnFittingTest::thePickerListShowsEveryCodeWhole() {
  ExampleRun run;
  TSeznamd lines = run.planner->BatchLines();
  lines.AddData("271099", "05-03-02b", "PNC 000 914 521 003-XL", "Pračka", "1", "1", "0");
  StringGrid grid;
  grid.SetColCount(8);
  for (int c = 0; c < 8; ++c)
    grid.setColumnWidth(c, kStartWidths[c]);
  grid.ShowView(PickerView(lines));
  const int before = grid.columnWidth(0);
  FitColumnsToContents(grid, kStartWidths);
  QVERIFY(grid.columnWidth(0) > before);  // the long code made its column grow
  for (int c = 0; c < grid.ColCount(); ++c) {
    QVERIFY2(WidestHint(grid, c) <= grid.columnWidth(c), qPrintable(QString::number(c)));
    QVERIFY(grid.columnWidth(c) >= kStartWidths[c]);
  }
}

void ColumnFittingTest::columnsNeverShrinkBelowTheStartNorGrowBeyondTheMaximum() {
  StringGrid grid;
  GridView view;
  view.headers = {"A", "POPIS", "X"};
  view.rows = {{"1", std::string(500, 'w'), "x"}};
  grid.ShowView(view);
  FitColumnsToContents(grid, {76, 117});
  QCOMPARE(grid.columnWidth(0), 76);
  QCOMPARE(grid.columnWidth(1), kMaxFittedColumnWidth);
  QCOMPARE(grid.columnWidth(2), grid.horizontalHeader()->defaultSectionSize());
  // A following view with short contents goes back to the start widths, not below them.
  view.rows = {{"1", "krátký", "x"}};
  grid.ShowView(view);
  FitColumnsToContents(grid, {76, 117});
  QCOMPARE(grid.columnWidth(1), 117);
}

QTEST_MAIN(ColumnFittingTest)
#include "export_column_fitting_test.moc"
