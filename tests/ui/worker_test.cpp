// The long commands in the worker: the window keeps serving, the other commands wait, the
// progress dialog, "Zrušit" on the shortest route, and closing while a command runs.
#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "WindowHarness.h"
#include "planner/Messages.h"
#include "ui/CommandProgress.h"
#include "ui/StatusNote.h"

using namespace trasor;
using namespace trasor::test;

namespace {

// A batch of warehouse size, beyond the exact solver: the search runs and proves its gap.
constexpr int kLongBatchPositions = 2000;
// "Zrušit" needs a search that is still running when the test clicks: this many times the default
// work takes minutes, so the click always comes first (and a stop that did not work would show as
// a test that runs that long, not as a wrong answer).
constexpr int kLongSearchEffort = 1000;

// Every command that touches the planner, and the file dialog button.
const char* const kPlannerCommands[] = {
    "Import",      "Reset1",        "Regaly1",       "Ulice121",        "Ulice71",
    "Objednvky1",  "Pozice1",       "Optimlncesta1", "Nejkratsitrasa1", "Hodnotyobjednvky1",
    "Obsluha",     "Grafhranice1",  "UlozitJako1",   "TiskObsluhy1",    "MapaTrasy1",
    "UlozitMapu1", "KontrolaDavky1"};

QStringList GridColumn(WindowHarness& h, int column) {
  QStringList cells;
  for (int r = 1; r < h.Grid().RowCount(); ++r)
    cells << h.Grid().Cell(r, column);
  return cells;
}

QString Note(WindowHarness& h) {
  return h.Window().findChild<StatusNote*>("cPoznamka")->Note();
}

QStringList BatchPositions(WindowHarness& h) {
  QStringList positions;
  const TSeznamd& lines = h.Planner().BatchLines();
  for (int i = 0; i < lines.Count(); ++i)
    positions << QString::fromStdString(lines.GetAdresa(i));
  positions.removeDuplicates();
  return positions;
}

}  // namespace

class WorkerTest : public QObject {
  Q_OBJECT

 private slots:
  void longShortestRouteKeepsTheWindowServing();
  void zrusitKeepsTheBestRouteFoundSoFar();
  void progressDialogOffersZrusitOnlyWhereTheCommandCanStop();
  void closingWhileACommandRunsWaitsForIt();

 private:
  QTemporaryDir folder_;
};

void WorkerTest::longShortestRouteKeepsTheWindowServing() {
  WindowHarness h;
  h.SetField("zSouborImportu", WriteLargeBatch(folder_.path(), kLongBatchPositions));
  h.Trigger("Import");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportOk));
  h.ForgetMessages();
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));

  int ticksWhileBusy = 0;
  QTimer ticker;
  connect(&ticker, &QTimer::timeout, [&] {
    if (h.Window().IsBusy())
      ++ticksWhileBusy;
  });
  ticker.start(0);
  h.Start("Nejkratsitrasa1");
  QVERIFY(h.Window().IsBusy());
  QVERIFY(QApplication::overrideCursor() != nullptr);
  for (const char* name : kPlannerCommands)
    QVERIFY2(!h.Action(name)->isEnabled(), name);
  QVERIFY(!h.Window().findChild<QToolButton*>("VyberSouboru")->isEnabled());
  // Copying the grid, ending the program and what the map draws touch no planner.
  QVERIFY(h.Action("Kopiruj")->isEnabled());
  QVERIFY(h.Action("MapaSNejkratsi1")->isEnabled());
  QVERIFY(h.Action("Konec1")->isEnabled());
  // Neither a second workbook nor a drop starts meanwhile.
  QVERIFY(!h.Window().ImportFile(Fixture("ok.csv")));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Fixture("ok.csv"))});
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(h.Grid().viewport(), &enter);
  QVERIFY(!enter.isAccepted());

  QVERIFY(h.WaitUntilIdle());
  ticker.stop();
  QVERIFY(ticksWhileBusy > 0);
  QVERIFY2(h.Messages().empty(), qPrintable(h.LastMessage().text));
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  for (const char* name : kPlannerCommands)
    QVERIFY2(h.Action(name)->isEnabled(), name);
  QVERIFY(h.Window().findChild<QToolButton*>("VyberSouboru")->isEnabled());
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));
  QVERIFY(Note(h).contains(Utf8("bez návratu")));
  QVERIFY(!Note(h).contains(Utf8("zastaven")));
  QVERIFY2(Note(h).contains(Utf8(" % nad optimem")), qPrintable(Note(h)));
  QCOMPARE(h.Grid().Cell(1, 1), QStringLiteral("08-07-01c"));
  QCOMPARE(h.Planner().BatchLines().Count(), kLongBatchPositions);
}

void WorkerTest::zrusitKeepsTheBestRouteFoundSoFar() {
  WindowHarness h;
  h.SetField("zSouborImportu", WriteLargeBatch(folder_.path(), kLongBatchPositions));
  h.Trigger("Import");
  h.ForgetMessages();
  h.Window().SetProgressDelay(std::chrono::milliseconds(0));
  h.Window().SetShortestEffort(kLongSearchEffort);
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  h.Start("Nejkratsitrasa1");
  QProgressDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = h.Window().findChild<QProgressDialog*>("Prubeh")) != nullptr &&
              dialog->isVisible());
  // Stopped after its first improvement: the search has a route of its own by then.
  QTRY_VERIFY_WITH_TIMEOUT(dialog->labelText().contains(Utf8("Zatím nejlepší:")), 60000);
  QPushButton* zrusit = dialog->findChild<QPushButton*>();
  QVERIFY(zrusit != nullptr);
  QCOMPARE(zrusit->text(), Utf8("Zrušit"));
  QTest::mouseClick(zrusit, Qt::LeftButton);
  QVERIFY(h.WaitUntilIdle());

  QVERIFY2(h.Messages().empty(), qPrintable(h.LastMessage().text));
  QCOMPARE(h.Window().findChild<QProgressDialog*>("Prubeh"), nullptr);
  QVERIFY2(Note(h).contains(Utf8("výpočet zastaven, nejlepší dosud nalezená")),
           qPrintable(Note(h)));
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));
  // A whole route all the same: from the start through every batch position that a walk reaches.
  const QStringList stops = GridColumn(h, 1);
  QCOMPARE(stops.first(), QStringLiteral("08-07-01c"));
  const QString offRoute = Note(h).section(Utf8("mimo trasu:"), 1);
  for (const QString& position : BatchPositions(h))
    QVERIFY2(stops.contains(position) || offRoute.contains(position), qPrintable(position));
  QVERIFY(h.Action("Nejkratsitrasa1")->isEnabled());
}

void WorkerTest::progressDialogOffersZrusitOnlyWhereTheCommandCanStop() {
  QWidget window;
  CommandProgress progress(&window);
  progress.SetDelay(std::chrono::milliseconds(0));

  progress.Begin(QStringLiteral("Import"), {});
  QCOMPARE(progress.Dialog(), nullptr);  // not before the delay has run out
  QTRY_VERIFY(progress.Dialog() != nullptr);
  QCOMPARE(progress.Dialog()->findChild<QPushButton*>(), nullptr);
  QCOMPARE(progress.Dialog()->maximum(), 0);  // busy: no share of the work to show
  QTest::keyClick(progress.Dialog(), Qt::Key_Escape);
  QVERIFY(progress.Dialog()->isVisible());  // what cannot stop cannot be sent away
  progress.End();
  QCOMPARE(progress.Dialog(), nullptr);

  int stops = 0;
  progress.Begin(Utf8("Hledám nejkratší trasu…"), [&stops] { ++stops; });
  QTRY_VERIFY(progress.Dialog() != nullptr);
  progress.Report(0.25, 735.4);
  QCOMPARE(progress.Dialog()->value(), 250);
  QVERIFY(progress.Dialog()->labelText().contains(QStringLiteral("735 m")));
  QPushButton* zrusit = progress.Dialog()->findChild<QPushButton*>();
  QVERIFY(zrusit != nullptr);
  QTest::mouseClick(zrusit, Qt::LeftButton);
  QCOMPARE(stops, 1);
  // It stays up, saying that the route comes, until the command has ended; there is nothing left
  // to cancel.
  QVERIFY(progress.Dialog()->isVisible());
  QVERIFY(!zrusit->isEnabled());
  QVERIFY(progress.Dialog()->labelText().contains(QStringLiteral("Zastavuji")));
  progress.End();
  progress.Report(0.5, 700);  // a late report changes nothing
  QCOMPARE(progress.Dialog(), nullptr);

  // Escape is "Zrušit" too.
  progress.Begin(Utf8("Hledám nejkratší trasu…"), [&stops] { ++stops; });
  QTRY_VERIFY(progress.Dialog() != nullptr);
  QTest::keyClick(progress.Dialog(), Qt::Key_Escape);
  QCOMPARE(stops, 2);
  QVERIFY(progress.Dialog()->isVisible());
  progress.End();
  QCOMPARE(progress.Dialog(), nullptr);

  // A command that ends before the delay never shows the dialog.
  progress.SetDelay(std::chrono::minutes(1));
  progress.Begin(QStringLiteral("Import"), {});
  QTest::qWait(20);
  progress.End();
  QCOMPARE(progress.Dialog(), nullptr);
}

void WorkerTest::closingWhileACommandRunsWaitsForIt() {
  WindowHarness h;
  h.SetField("zSouborImportu", WriteLargeBatch(folder_.path(), kLongBatchPositions));
  h.Trigger("Import");
  h.ForgetMessages();
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  h.Start("Nejkratsitrasa1");
  QVERIFY(h.Window().IsBusy());
  h.Trigger("Konec1");
  QVERIFY(!h.Window().isVisible());
  QVERIFY(!h.Window().IsBusy());
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QTest::qWait(20);
  QVERIFY(h.Messages().empty());  // the results of a closed window are not shown
}

QTEST_MAIN(WorkerTest)
#include "worker_test.moc"
