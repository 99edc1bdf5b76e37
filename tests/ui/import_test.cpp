// "Import z xls" with each outcome, the file dialog's filters and dropped files.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include "WindowHarness.h"
#include "planner/Messages.h"
#include "ui/WorkbookFiles.h"

using namespace trasor;
using namespace trasor::test;

// Lets addColumn and QFETCH carry the enum through the test data table.
Q_DECLARE_METATYPE(trasor::MessageKind)

class ImportTest : public QObject {
  Q_OBJECT

 private slots:
  void successShowsTheBatchView();
  void warningKeepsTheRawTable();
  void failureCarriesTheReasonAndKeepsTheBatch();
  void emptyWorkbookFails();
  void importKeepsTheRouteLock();
  void bundledExampleImports();
  void droppedWorkbookIsImported();
  void otherDroppedFilesAreRefused();
  void workbookNamesAndFilters();
  void messageBoxShowsCaptionTextAndDetail_data();
  void messageBoxShowsCaptionTextAndDetail();
};

// Each test builds its own WindowHarness, so messages, batch and route flags start fresh and the
// counts below belong to this import alone.
void ImportTest::successShowsTheBatchView() {
  WindowHarness h;
  h.Import("ok.csv");
  QCOMPARE(h.Messages().size(), std::size_t{1});
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportOk));
  QVERIFY(!h.LastMessage().busyCursor);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));
  QCOMPARE(h.Planner().BatchLines().Count(), 6);
  QCOMPARE(h.Grid().Cell(0, 0), Utf8("ŘÁDEK"));
  QCOMPARE(h.Grid().RowCount(), 7);
  QCOMPARE(h.Row(1), QStringList({"1", "500001", "03-05-01a", "111 000 001",
                                  Utf8("Pračka předem plněná"), "1", "99999", "0"}));
  QCOMPARE(h.Planner().RouteLocked(), 0);
  QCOMPARE(h.Planner().RouteReady(), 0);
}

// A warning still yields a batch: the grid keeps the worksheet as it was read, while the planner
// holds just the usable line.
void ImportTest::warningKeepsTheRawTable() {
  WindowHarness h;
  // A marker no import would write. Finding it unchanged afterwards shows that this outcome leaves
  // the field alone.
  h.SetField("cCas", QStringLiteral("x"));
  h.Import("warning.csv");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportWarning));
  QVERIFY(!h.LastMessage().busyCursor);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(h.FieldText("cCas"), QStringLiteral("x"));
  // Four worksheet rows and two empty ones; all six columns, the last taking no part.
  QCOMPARE(h.Grid().RowCount(), 6);
  QCOMPARE(h.Grid().ColCount(), 6);
  QCOMPARE(h.Row(0), QStringList({Utf8("OBJEDNÁVKA"), "ADRESA", "PNC", "POPIS", Utf8("KUSŮ"),
                                  Utf8("POZNÁMKA")}));
  QCOMPARE(h.Grid().Cell(1, 5), Utf8("křehké"));
  // A list of six empty strings, one for each column, so the comparison checks the row's width as
  // well as its emptiness.
  QCOMPARE(h.Row(4), QStringList(6, QString()));
  QCOMPARE(h.Row(5), QStringList(6, QString()));
  // Of the six grid rows just one became a batch line, so grid rows and batch lines must not be
  // matched by number here.
  QCOMPARE(h.Planner().BatchLines().Count(), 1);
  QCOMPARE(h.Planner().BatchLines().GetAdresa(0), std::string("03-05-01a"));
}

// The first import gives the planner a batch that could be lost; the second names a file that does
// not exist. The planner must keep its six lines although the grid is blanked.
void ImportTest::failureCarriesTheReasonAndKeepsTheBatch() {
  WindowHarness h;
  h.Import("ok.csv");
  h.SetField("cCas", QStringLiteral("x"));
  h.Import("no-such-batch.xls");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportFailed));
  QVERIFY(!h.LastMessage().detail.isEmpty());
  QVERIFY(!h.LastMessage().busyCursor);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(h.FieldText("cCas"), QStringLiteral("x"));
  QCOMPARE(h.Planner().BatchLines().Count(), 6);
  // The grid was emptied for the copy that never came; its size stays.
  QCOMPARE(h.Grid().RowCount(), 7);
  // Eight empty cells a row: the width of the batch view left by the first import.
  for (int r = 0; r < h.Grid().RowCount(); ++r)
    QCOMPARE(h.Row(r), QStringList(8, QString()));
}

// A workbook without content counts as a failure with a reason, not as a successful import of zero
// lines.
void ImportTest::emptyWorkbookFails() {
  WindowHarness h;
  h.Import("empty.csv");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportFailed));
  QVERIFY(!h.LastMessage().detail.isEmpty());
  QCOMPARE(h.Planner().BatchLines().Count(), 0);
}

// After an import alone both route flags are 0, as the success test shows; Optimlncesta1 sets
// them. A second import swaps six lines for three and must leave both at 1.
void ImportTest::importKeepsTheRouteLock() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  h.Import("outside.csv");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportOk));
  QCOMPARE(h.Planner().BatchLines().Count(), 3);
  QCOMPARE(h.Planner().RouteLocked(), 1);
  QCOMPARE(h.Planner().RouteReady(), 1);
}

void ImportTest::bundledExampleImports() {
  for (const char* name : {"batch.csv", "batch.xlsx", "batch.xls", "batch.ods"}) {
    const QString path = QStringLiteral(TRASOR_EXAMPLES "/") + QString::fromLatin1(name);
    // An example that is not there is skipped, so the test covers just the formats present.
    if (!QFile::exists(path))
      continue;
    WindowHarness h;
    h.SetField("zSouborImportu", path);
    h.Trigger("Import");
    QVERIFY2(h.LastMessage().text == Utf8(messages::kImportOk), name);
    QVERIFY(h.Planner().BatchLines().Count() > 0);
    h.Trigger("Optimlncesta1");
    // The single message is the import's own: computing the route must not add another. If it did,
    // its text would be printed here.
    QVERIFY2(h.Messages().size() == 1, qPrintable(h.LastMessage().text));
    QVERIFY(h.Planner().RouteLength() > 0);
  }
}

// The events go to the grid's viewport, the widget under the pointer in real use, so the test also
// covers their way from there to the import.
void ImportTest::droppedWorkbookIsImported() {
  WindowHarness h;
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Fixture("ok.csv"))});
  QWidget* target = h.Grid().viewport();
  const QPoint at(20, 20);
  // A real drag delivers a drop only after the enter event was accepted, hence the same two steps
  // in the same order.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QVERIFY(drop.isAccepted());
  // The import finishes after sendEvent has returned, so the check is repeated while the event
  // loop runs.
  QTRY_COMPARE(h.LastMessage().text, Utf8(messages::kImportOk));
  QCOMPARE(h.FieldText("zSouborImportu"), Fixture("ok.csv"));
  QCOMPARE(h.Planner().BatchLines().Count(), 6);
}

void ImportTest::otherDroppedFilesAreRefused() {
  WindowHarness h;
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Fixture("README.md"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Cleared first, so that isAccepted can be true afterwards only if a handler accepted the event.
  enter.ignore();
  QApplication::sendEvent(&h.Window(), &enter);
  QVERIFY(!enter.isAccepted());
  QCOMPARE(DroppedWorkbookPath(data), QString());
}

// The ending decides, whatever its case: "b.XLSX" passes. "xls" has no dot, "b.xlsm" merely begins
// like a known ending, and an empty name is no workbook either.
void ImportTest::workbookNamesAndFilters() {
  for (const char* name : {"a.xls", "b.XLSX", "c.ods", "d.csv", "/tmp/dávka.Csv"})
    QVERIFY2(IsWorkbookFileName(Utf8(name)), name);
  for (const char* name : {"a.txt", "xls", "b.xlsm", ""})
    QVERIFY2(!IsWorkbookFileName(Utf8(name)), name);
  const QString filter = WorkbookFileFilter();
  for (const char* pattern : {"*.xls", "*.xlsx", "*.ods", "*.csv"})
    QVERIFY(filter.contains(QString::fromLatin1(pattern)));
}

// Pairs each message kind with the icon its box must show; the test below runs once for each row.
void ImportTest::messageBoxShowsCaptionTextAndDetail_data() {
  QTest::addColumn<MessageKind>("kind");
  QTest::addColumn<QMessageBox::Icon>("icon");
  QTest::newRow("message") << MessageKind::Message << QMessageBox::Information;
  QTest::newRow("warning") << MessageKind::Warning << QMessageBox::Warning;
  QTest::newRow("error") << MessageKind::Error << QMessageBox::Critical;
}

// The detail pane, once opened, shows a batch check of 15 notes without scrolling.
void ImportTest::messageBoxShowsCaptionTextAndDetail() {
  QFETCH(MessageKind, kind);
  QFETCH(QMessageBox::Icon, icon);
  QStringList notes;
  // Writes exactly kDetailLines notes, the number the pane is later required to hold.
  for (int row = 1; row <= kDetailLines; ++row)
    notes << Utf8("řádek %1: 03-05-01a — počet kusů je prázdný").arg(row);
  QWidget parent;
  MessageBoxSink sink(&parent);
  QString caption, text, detail;
  QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
  int paneLines = 0;
  // Runs inside the modal loop that Show starts. The values are copied out because the box is
  // inspected while open and compared after Show returns.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box != nullptr);
    caption = box->windowTitle();
    text = box->text();
    detail = box->detailedText();
    shownIcon = box->icon();
    for (QAbstractButton* button : box->buttons()) {
      // The button that unfolds the details has the action role; OK has the accept role and is
      // passed over, as clicking it would close the box too early.
      if (box->buttonRole(button) == QMessageBox::ActionRole)
        button->click();
    }
    // Lets the box lay itself out with the pane open; measured before that, the height would not
    // be the final one.
    QApplication::processEvents();
    if (const auto* pane = box->findChild<QTextEdit*>()) {
      // Whole lines only, since the division drops the rest: a viewport of 299 pixels with a line
      // spacing of 20 counts as 14 lines, one of 300 as 15.
      paneLines = pane->viewport()->height() / pane->fontMetrics().lineSpacing();
      QVERIFY(pane->isVisible());
    }
    box->accept();
  });
  sink.Show(kind, Utf8(messages::kImportFailed), notes.join(QLatin1Char('\n')));
  QCOMPARE(caption, QStringLiteral("TRASOR"));
  QCOMPARE(text, Utf8(messages::kImportFailed));
  QCOMPARE(detail, notes.join(QLatin1Char('\n')));
  QCOMPARE(shownIcon, icon);
  QVERIFY2(paneLines >= kDetailLines, qPrintable(QString::number(paneLines)));
}

QTEST_MAIN(ImportTest)
#include "import_test.moc"
