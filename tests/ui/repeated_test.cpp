// A worksheet that repeats one row a million times in the window: the grid shows, marks and
// copies every row while it holds the row once; the window opens it within a bounded memory.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "FuzzPackages.h"
#include "WindowHarness.h"
#include "tests/support/AddressLimit.h"
#include "ui/RowMarks.h"

using namespace trasor;
using namespace trasor::test;

namespace {

constexpr int kRepeats = 1048576;  // the whole worksheet
const QColor kRefused(255, 199, 206);

// One row of five cells `x` repeated down the whole worksheet: every row refused.
std::string RepeatedRowOds() {
  return fuzz::OdsPackageOfContent(
      "<office:document-content xmlns:office=\"o\" xmlns:table=\"t\" xmlns:text=\"x\">"
      "<office:body><office:spreadsheet><table:table table:name=\"A\">"
      "<table:table-row table:number-rows-repeated=\"" +
      std::to_string(kRepeats) +
      "\"><table:table-cell office:value-type=\"string\" table:number-columns-repeated=\"5\">"
      "<text:p>x</text:p></table:table-cell></table:table-row>"
      "</table:table></office:spreadsheet></office:body></office:document-content>");
}

QString WriteFile(const QTemporaryDir& folder, const char* name, const std::string& bytes) {
  const QString path = folder.filePath(QString::fromLatin1(name));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0)
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

QString ToolTipOf(const StringGrid& grid, int row, int column) {
  return grid.model()->index(row - 1, column).data(Qt::ToolTipRole).toString();
}

void SelectBlock(StringGrid& grid, int top, int left, int bottom, int right) {
  grid.clearSelection();
  grid.selectionModel()->select(
      QItemSelection(grid.model()->index(top - 1, left), grid.model()->index(bottom - 1, right)),
      QItemSelectionModel::Select);
}

using trasor::testing::kAddressLimitWorks;

}  // namespace

class RepeatedTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void theGridShowsMarksAndCopiesEveryRepeatedRow();
  void anEditChangesOneRepeatedRowAlone();
  void theWindowOpensTheWorksheetWithinBoundedMemory();
  void rowMarksAreRuns_data();
  void rowMarksAreRuns();

 private:
  QTemporaryDir folder_;
  QString ods_;
};

void RepeatedTest::initTestCase() {
  QVERIFY(folder_.isValid());
  ods_ = WriteFile(folder_, "repeated.ods", RepeatedRowOds());
}

void RepeatedTest::theGridShowsMarksAndCopiesEveryRepeatedRow() {
  WindowHarness h;
  h.SetField("zSouborImportu", ods_);
  h.Trigger("Import");
  QCOMPARE(h.LastMessage().kind, MessageKind::Warning);
  StringGrid& grid = h.Grid();
  QVERIFY(grid.RowCount() >= kRepeats);
  QCOMPARE(grid.ColCount(), 5);
  // The rows are held once: the table the grid gives holds a handful of rows, not a million.
  QVERIFY(grid.Table().StoredRowCount() < 10);
  const int last = kRepeats - 1;  // grid row of worksheet row 1,048,576
  for (const int row : {0, 1, 2, 524288, last}) {
    QCOMPARE(h.Row(row), QStringList(5, QStringLiteral("x")));
    QCOMPARE(grid.RowMark(row), kRefused);
  }
  QVERIFY(ToolTipOf(grid, 1, 0).startsWith(Utf8("Řádek nepřevzat: ")));
  QCOMPARE(ToolTipOf(grid, last, 4), ToolTipOf(grid, 1, 0));
  QCOMPARE(grid.model()->index(last - 1, 4).data(Qt::BackgroundRole).value<QBrush>().color(),
           kRefused);
  // The rows the worksheet does not have are not marked.
  for (int row = kRepeats; row < grid.RowCount(); ++row)
    QVERIFY(!grid.RowMark(row).isValid());
  // The row header names each worksheet row, the last one too, and is wide enough for it.
  QCOMPARE(RowHeaderText(grid, 0), QStringLiteral("2"));
  QCOMPARE(RowHeaderText(grid, last - 1), QString::number(kRepeats));
  QVERIFY(grid.verticalHeader()->width() >
          grid.verticalHeader()->fontMetrics().horizontalAdvance(QString::number(kRepeats)));

  // A block in the middle, then every cell of the grid.
  SelectBlock(grid, 700000, 1, 700002, 3);
  grid.CopySelection();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x\tx\tx\rx\tx\tx\rx\tx\tx"));
  grid.selectAll();
  const CellTable all = grid.SelectedBlock();
  QCOMPARE(static_cast<int>(all.size()), grid.RowCount() - 1);
  QVERIFY(all.StoredRowCount() < 10);
  QCOMPARE(all[0], CellRow(5, "x"));
  QCOMPARE(all[static_cast<std::size_t>(last - 1)], CellRow(5, "x"));
  QCOMPARE(all.back(), CellRow(5, ""));
  // "Kopíruj formát xls" copies the whole grid, a line for each row.
  h.Trigger("Kopiruj");
  const QString copy = QGuiApplication::clipboard()->text();
  QCOMPARE(copy.count(QLatin1Char('\r')), grid.RowCount() - 1);
  QVERIFY(copy.startsWith(QStringLiteral("x\tx\tx\tx\tx\rx\tx\tx\tx\tx\r")));
}

void RepeatedTest::anEditChangesOneRepeatedRowAlone() {
  WindowHarness h;
  h.SetField("zSouborImportu", ods_);
  h.Trigger("Import");
  StringGrid& grid = h.Grid();
  const std::size_t storedBefore = grid.Table().StoredRowCount();
  grid.model()->setData(grid.model()->index(499999, 2), QStringLiteral("05-03-02b"),
                        Qt::EditRole);  // grid row 500,000
  QCOMPARE(grid.Cell(500000, 2), QStringLiteral("05-03-02b"));
  QCOMPARE(grid.Cell(499999, 2), QStringLiteral("x"));
  QCOMPARE(grid.Cell(500001, 2), QStringLiteral("x"));
  QCOMPARE(grid.Table().StoredRowCount(), storedBefore + 1);
  // The edited row keeps its mark; the copy of the rows around it has the edit in its place.
  QCOMPARE(grid.RowMark(500000), kRefused);
  SelectBlock(grid, 499999, 1, 500001, 2);
  grid.CopySelection();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x\tx\rx\t05-03-02b\rx\tx"));
}

// Before the grid held the cells as one item each, the window took gigabytes on this worksheet.
void RepeatedTest::theWindowOpensTheWorksheetWithinBoundedMemory() {
  if (!kAddressLimitWorks)
    QSKIP("no address-space limit under a sanitizer");
  const QString picture = folder_.filePath(QStringLiteral("window.png"));
  QProcess window;
  window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  window.start(
      QStringLiteral("/bin/sh"),
      {QStringLiteral("-c"),
       QStringLiteral("ulimit -v 1500000; exec \"$0\" --import \"$1\" --screenshot \"$2\""),
       QStringLiteral(TRASOR_UI_BINARY), ods_, picture});
  QVERIFY(window.waitForFinished(-1));
  QCOMPARE(window.exitStatus(), QProcess::NormalExit);
  QCOMPARE(window.exitCode(), 0);
  QVERIFY(QFile::exists(picture));
}

// Marks given as (first, last, colour index) one after another; the rows 0 to 9 read back as
// the colour index of their mark, '.' for none, and the runs held.
void RepeatedTest::rowMarksAreRuns_data() {
  QTest::addColumn<QList<QList<int>>>("marks");
  QTest::addColumn<QString>("rows");
  QTest::addColumn<int>("runs");
  QTest::newRow("one run") << QList<QList<int>>{{2, 5, 1}} << "..1111...." << 1;
  QTest::newRow("rows one by one join")
      << QList<QList<int>>{{2, 2, 1}, {3, 3, 1}, {1, 1, 1}} << ".111......" << 1;
  QTest::newRow("another colour splits a run")
      << QList<QList<int>>{{0, 9, 1}, {4, 5, 2}} << "1111221111" << 3;
  QTest::newRow("a mark over several runs")
      << QList<QList<int>>{{0, 1, 1}, {3, 4, 2}, {6, 7, 1}, {1, 6, 3}} << "13333331.." << 3;
  QTest::newRow("the same colour again closes the gap")
      << QList<QList<int>>{{0, 3, 1}, {5, 9, 1}, {4, 4, 1}} << "1111111111" << 1;
  QTest::newRow("an empty range marks nothing")
      << QList<QList<int>>{{5, 4, 1}} << ".........." << 0;
}

void RepeatedTest::rowMarksAreRuns() {
  QFETCH(QList<QList<int>>, marks);
  QFETCH(QString, rows);
  QFETCH(int, runs);
  RowMarks held;
  for (const QList<int>& mark : marks)
    held.Set(mark[0], mark[1], {QColor(mark[2], 0, 0), QString::number(mark[2])});
  QString shown;
  for (int row = 0; row < 10; ++row) {
    const RowMarks::Mark* mark = held.Find(row);
    shown += mark != nullptr ? mark->toolTip : QStringLiteral(".");
  }
  QCOMPARE(shown, rows);
  QCOMPARE(static_cast<int>(held.RunCount()), runs);
  // Dropping the rows from 3 on leaves the marks before them.
  held.DropFrom(3);
  for (int row = 3; row < 10; ++row)
    QVERIFY(held.Find(row) == nullptr);
  for (int row = 0; row < 3; ++row)
    QCOMPARE(held.Find(row) != nullptr, rows[row] != QLatin1Char('.'));
}

QTEST_MAIN(RepeatedTest)
#include "repeated_test.moc"
