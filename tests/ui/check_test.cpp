// The batch check in the window: the import's detail text, "Kontrola dávky", the refused rows
// marked in the raw table; and the columns that fit what a view shows.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QTest>

#include "WindowHarness.h"
#include "planner/Messages.h"

using namespace trasor;
using namespace trasor::test;

namespace {

QString WriteCsv(const QTemporaryDir& folder, const char* name, const char* content) {
  const QString path = folder.filePath(QString::fromLatin1(name));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0)
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

const QColor kRefused(255, 199, 206);

}  // namespace

class CheckTest : public QObject {
  Q_OBJECT

 private slots:
  void importDetailListsTheNotes_data();
  void importDetailListsTheNotes();
  void checkViewShowsEveryNoteAndSaves();
  void refusedRowsAreMarkedAndTheCopyStaysTheTable();
  void columnsFitThePickerView();

 private:
  QTemporaryDir folder_;
};

void CheckTest::importDetailListsTheNotes_data() {
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QStringList>("detail");
  QTest::newRow("all well") << "ok.csv" << Utf8(messages::kImportOk) << QStringList();
  QTest::newRow("off the route") << "outside.csv" << Utf8(messages::kImportOk)
                                 << QStringList({Utf8("řádek 2: 20-05-01a — ")});
  QTest::newRow("refused and skipped")
      << "warning.csv" << Utf8(messages::kImportWarning)
      << QStringList({Utf8("řádek 1: ADRESA — vypadá jako řádek záhlaví"),
                      Utf8("řádek 2: 03-05-01a — vyplněné buňky i za sloupcem E"),
                      Utf8("řádek 3: 8-07-01c — adresa má 8 znaků místo 9"),
                      Utf8("řádek 4: 04-12-02b — počet kusů je prázdný")});
}

void CheckTest::importDetailListsTheNotes() {
  QFETCH(QString, fixture);
  QFETCH(QString, message);
  QFETCH(QStringList, detail);
  WindowHarness h;
  h.Import(qPrintable(fixture));
  QCOMPARE(h.LastMessage().text, message);
  const QStringList lines = h.LastMessage().detail.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QVERIFY2(lines.size() == detail.size(), qPrintable(h.LastMessage().detail));
  for (int i = 0; i < detail.size(); ++i)
    QVERIFY2(lines[i].startsWith(detail[i]), qPrintable(lines[i]));
}

void CheckTest::checkViewShowsEveryNoteAndSaves() {
  WindowHarness h;
  h.Trigger("KontrolaDavky1");  // nothing imported: the header and one empty row
  QCOMPARE(h.HeaderRow(),
           QStringList({Utf8("ŘÁDEK"), "ADRESA", Utf8("OBJEDNÁVKA"), "CO", Utf8("PROČ")}));
  QCOMPARE(h.Grid().RowCount(), 2);

  h.Import("warning.csv");
  h.Trigger("KontrolaDavky1");
  QCOMPARE(h.Grid().RowCount(), 5);
  QCOMPARE(h.Row(1).mid(0, 4), QStringList({"1", "ADRESA", Utf8("OBJEDNÁVKA"), Utf8("nepřevzat")}));
  QCOMPARE(h.Row(2).mid(0, 4), QStringList({"2", "03-05-01a", "500001", Utf8("podezřelý")}));
  QCOMPARE(h.Row(3).mid(0, 4), QStringList({"3", "8-07-01c", "500002", Utf8("nepřevzat")}));
  QCOMPARE(h.Row(4).mid(0, 4), QStringList({"4", "04-12-02b", "500003", Utf8("přeskočen")}));
  QCOMPARE(h.Grid().Cell(3, 4), Utf8("adresa má 8 znaků místo 9; řádek nebyl převzat"));

  // Copied and saved like the other views.
  h.Trigger("Kopiruj");
  QVERIFY(QGuiApplication::clipboard()->text().startsWith(
      Utf8("ŘÁDEK\tADRESA\tOBJEDNÁVKA\tCO\tPROČ\r1\t")));
  h.AnswerSave(folder_.filePath(QStringLiteral("kontrola.csv")), SaveFormat::Csv);
  h.Trigger("UlozitJako1");
  QCOMPARE(h.Dialogs().suggestedName, Utf8("Kontrola dávky.xlsx"));
  QVERIFY(QFile::exists(folder_.filePath(QStringLiteral("kontrola.csv"))));

  // A new batch brings its own notes; Reset takes them away.
  h.Trigger("Reset1");
  h.Trigger("KontrolaDavky1");
  QCOMPARE(h.Grid().RowCount(), 2);
  QCOMPARE(h.Grid().Cell(1, 0), QString());
}

void CheckTest::refusedRowsAreMarkedAndTheCopyStaysTheTable() {
  WindowHarness h;
  h.Import("warning.csv");
  // Worksheet rows 1 (a header) and 3 (an 8-character address) were refused; row 2 was taken and
  // row 4, without pieces, skipped.
  QCOMPARE(h.LastMessage().kind, MessageKind::Warning);
  QCOMPARE(h.Grid().RowMark(0), kRefused);
  QCOMPARE(h.Grid().RowMark(2), kRefused);
  // The row header names the worksheet rows the notes name: "řádek 3" is the refused one.
  QCOMPARE(h.Grid().model()->rowCount(), 5);
  for (int r = 0; r < h.Grid().model()->rowCount(); ++r)
    QCOMPARE(RowHeaderText(h.Grid(), r), QString::number(r + 2));
  QCOMPARE(RowHeaderText(h.Grid(), 1), QStringLiteral("3"));
  QVERIFY(h.Grid().verticalHeader()->width() >
          h.Grid().verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("6")));
  QVERIFY(!h.Grid().RowMark(1).isValid());
  QVERIFY(!h.Grid().RowMark(3).isValid());
  QVERIFY(h.Grid()
              .model()
              ->index(1, 5)
              .data(Qt::ToolTipRole)
              .toString()
              .startsWith(Utf8("Řádek nepřevzat: ")));
  QCOMPARE(h.Row(2), QStringList({"500002", "8-07-01c", "111 000 002", "Lednice", "2", ""}));
  h.Trigger("Kopiruj");
  const QString copy = QGuiApplication::clipboard()->text();
  QCOMPARE(copy.section(QLatin1Char('\r'), 2, 2),
           QStringLiteral("500002\t8-07-01c\t111 000 002\tLednice\t2\t"));
  QVERIFY(copy.startsWith(Utf8("OBJEDNÁVKA\tADRESA\tPNC\tPOPIS\tKUSŮ\tPOZNÁMKA\r500001\t")));

  // The next view has no marks and no worksheet rows left, header row included.
  h.Trigger("Objednvky1");
  for (int r = 0; r < h.Grid().RowCount(); ++r)
    QVERIFY(!h.Grid().RowMark(r).isValid());
  for (int r = 0; r < h.Grid().model()->rowCount(); ++r)
    QCOMPARE(RowHeaderText(h.Grid(), r), QString());
}

void CheckTest::columnsFitThePickerView() {
  WindowHarness h;
  const QString path =
      WriteCsv(folder_, "long.csv",
               "700001;03-05-01a;PNC 0000 1111 2222 3333 4444 5555;Myčka;1\n"
               "700002;13-08-01c;7;Lednice s mrazákem a výrobníkem ledu, nerezová, 185 cm, "
               "dvoudveřová, s displejem, Wi-Fi a nočním režimem, energetická třída D, hlučnost "
               "35 dB;2\n");
  h.SetField("zSouborImportu", path);
  h.Trigger("Import");
  const int start[] = {76, 117, 107, 79, 182, 64, 64, 64};
  h.Trigger("Optimlncesta1");
  h.Trigger("Obsluha");
  StringGrid& grid = h.Grid();
  QCOMPARE(grid.Cell(0, 0), Utf8("KÓD PNC"));
  // The widest product code is shown whole: its column is at least as wide as the cell wants.
  int codeRow = -1;
  for (int r = 0; r < grid.model()->rowCount(); ++r)
    codeRow = grid.Cell(r + 1, 0).startsWith(QStringLiteral("PNC 0000")) ? r : codeRow;
  QVERIFY(codeRow >= 0);
  QVERIFY(grid.columnWidth(0) > start[0]);
  QVERIFY(grid.columnWidth(0) >= grid.sizeHintForIndex(grid.model()->index(codeRow, 0)).width());
  // No column shrank below its first width, and the long description stopped at the maximum.
  for (int c = 0; c < grid.ColCount(); ++c)
    QVERIFY2(grid.columnWidth(c) >= start[c], qPrintable(QString::number(c)));
  QCOMPARE(grid.columnWidth(1), 400);
  // A double click on a header border fits that column to its longest text, as Qt does.
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  QHeaderView* header = grid.horizontalHeader();
  const QPoint border(header->sectionViewportPosition(1) + header->sectionSize(1) - 1,
                      header->height() / 2);
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, border);
  QTRY_VERIFY(grid.columnWidth(1) > 400);
  // Back to a narrow view: the columns return to their first widths where that is enough.
  h.Trigger("Regaly1");
  QCOMPARE(grid.columnWidth(0), start[0]);
}

QTEST_MAIN(CheckTest)
#include "check_test.moc"
