// Every command of the menu: its main path, its refusal, its view, cursor and timer rules.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include "WindowHarness.h"
#include "planner/Messages.h"

using namespace trasor;
using namespace trasor::test;

namespace {

// HeaderRow() is compared with these lists whole, so the order and number of the columns count as
// much as the words. Tests address cells by the same positions: column 1 is the order, 2 the
// address, 7 TEST.
const QStringList kBatchHeaders = {Utf8("ŘÁDEK"), Utf8("OBJEDNÁVKA"), "ADRESA",       "PNC",
                                   "POPIS",       Utf8("KUSŮ"),       Utf8("POŘADÍ"), "TEST"};
// Differs from kNodeHeaders only in its first word, so that word is what tells the route view from
// the view of the nodes.
const QStringList kRouteHeaders = {Utf8("POŘADÍ"), "POZICE",     Utf8("HRANIČNÍ"),
                                   "ULICE",        Utf8("PŘED"), "PO"};
const QStringList kNodeHeaders = {Utf8("ŘÁDEK"), "POZICE",     Utf8("HRANIČNÍ"),
                                  "ULICE",       Utf8("PŘED"), "PO"};
const QStringList kAisleHeaders = {"POZICE", Utf8("HRANIČNÍ"), "ULICE"};
const QStringList kMapHeaders = {"POZICE", Utf8("SOUŘADNICE Z"), Utf8("SOUŘADNICE X"), "POSUN V Z"};
const QStringList kSavingsHeaders = {Utf8("ŘÁDEK"), Utf8("OBJEDNÁVKA"), Utf8("ÚSPORA V MIN.")};
const QStringList kPickerHeaders = {Utf8("KÓD PNC"), Utf8("NÁZEV"), Utf8("UMÍSTĚNÍ"), Utf8("POČET"),
                                    Utf8("ODEBRÁNO")};

// Row counts in the tests are these plus one for the header row: six lines make a grid of 7 rows.
// Changing ok.csv means changing these three and the addresses spelled out below.
constexpr int kOkLines = 6;      // ok.csv
// One fewer than the lines, so two lines of the file share a position.
constexpr int kOkPositions = 5;  // distinct positions of ok.csv
constexpr int kOkOrders = 3;

}  // namespace

// Each test builds its own WindowHarness and so starts from fresh settings and an empty planner;
// no test relies on another having run. The clipboard is shared by them all, so a test that reads
// it first copies something itself.
class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void freshWindowRefusesSavingsAndPickerList();
  void emptyBatchViews();
  void boundaryMapShowsEveryRow();
  void routeOnEmptyBatchCanRunAgain();
  void routeShowsRouteLengthAndEffort();
  void secondRouteIsRefusedUnderTheHourglass();
  void savingsAreRankedOnceAndShownAgain();
  void pickerListFollowsTheRoute();
  void nodesViewEmptiesThePositionsAndAislesBuildTheirOwn();
  void aisleWithoutPositionsShowsOneEmptyRow();
  void resetWritesItsOwnTexts();
  void clipboardCopyJoinsCellsWithTabAndRowsWithCarriageReturn();
  void handEditedCellGoesIntoTheCopyOnly();
  void ctrlCCopiesTheSelectedBlock_data();
  void ctrlCCopiesTheSelectedBlock();
  void shiftAndCtrlExtendTheSelection();
  void parameterThatIsNoNumberIsReportedAndNothingUndone();
  void zeroSpeedIsReportedAsAnError();
  void effortErrorsShowTheirOwnText_data();
  void effortErrorsShowTheirOwnText();
  void badParameterInSavingsLeavesTheUnrankedList();
  void positionsOffTheRouteAreNamed();
  void konecClosesTheWindow();
};

// Both commands need a route first. Each refusal has its own text and comes without the hourglass,
// unlike the refusal of a second route.
void CommandsTest::freshWindowRefusesSavingsAndPickerList() {
  WindowHarness h;
  h.Trigger("Hodnotyobjednvky1");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kRouteFirstOrders));
  QVERIFY(!h.LastMessage().busyCursor);
  h.Trigger("Obsluha");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kRouteFirstPicker));
  QVERIFY(!h.LastMessage().busyCursor);
  // A refusal neither stops the timer nor touches the grid.
  QCOMPARE(h.FieldText("cCas"), Utf8("Čas vypočtu"));
  // The size of the grid before any view was shown: the header row, one empty row and eight
  // columns.
  QCOMPARE(h.Grid().RowCount(), 2);
  QCOMPARE(h.Grid().ColCount(), 8);
  // Exactly one message for each refused command.
  QCOMPARE(h.Messages().size(), std::size_t{2});
}

// The two views treat an empty batch differently: the batch view stays silent, while the view of
// the nodes shows its empty table and then reports kNoNodes.
void CommandsTest::emptyBatchViews() {
  WindowHarness h;
  h.Trigger("Objednvky1");
  QCOMPARE(h.HeaderRow(), kBatchHeaders);
  QCOMPARE(h.Grid().RowCount(), 2);
  // Checked before the next command, so the message read below can only come from Pozice1.
  QVERIFY(h.Messages().empty());

  h.Trigger("Pozice1");
  QCOMPARE(h.HeaderRow(), kNodeHeaders);
  QCOMPARE(h.Grid().RowCount(), 2);
  QCOMPARE(h.Row(1), QStringList(6, QString()));
  QCOMPARE(h.LastMessage().text, Utf8(messages::kNoNodes));
  QVERIFY(!h.LastMessage().busyCursor);  // the message follows the view
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));
}

// This view needs no batch: nothing is imported here, yet the table is full.
void CommandsTest::boundaryMapShowsEveryRow() {
  WindowHarness h;
  h.Trigger("Grafhranice1");
  QCOMPARE(h.HeaderRow(), kMapHeaders);
  // The header row and 100 rows of the map.
  QCOMPARE(h.Grid().RowCount(), 101);
  QCOMPARE(h.Grid().ColCount(), 4);
  // Row 100 is the last one; text in it shows that the count is not made up of blank rows.
  QVERIFY(!h.Grid().Cell(100, 0).isEmpty());
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));
}

// With no batch a route run sets RouteReady but leaves RouteLocked at 0, which is why the second
// run passes without a message.
void CommandsTest::routeOnEmptyBatchCanRunAgain() {
  WindowHarness h;
  h.Trigger("Optimlncesta1");
  QVERIFY(h.Messages().empty());
  QCOMPARE(h.Planner().RouteLocked(), 0);
  QCOMPARE(h.Planner().RouteReady(), 1);
  QCOMPARE(h.HeaderRow(), kRouteHeaders);
  QCOMPARE(h.FieldText("cDelka"), QStringLiteral("0 m"));
  h.Trigger("Optimlncesta1");
  QVERIFY(h.Messages().empty());
  // Savings are still refused although RouteReady is 1, so a finished run over an empty batch does
  // not count as a route for them.
  h.Trigger("Hodnotyobjednvky1");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kRouteFirstOrders));
}

void CommandsTest::routeShowsRouteLengthAndEffort() {
  WindowHarness h;
  h.Import("ok.csv");
  // Drops the import's own message, so that the empty list below speaks of the route command
  // alone.
  h.ForgetMessages();
  h.Trigger("Optimlncesta1");
  QVERIFY(h.Messages().empty());
  // A null override cursor means that the hourglass was taken off again when the command ended.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(h.HeaderRow(), kRouteHeaders);
  QCOMPARE(h.Grid().ColCount(), 6);
  // A lower bound only: the header and the five batch positions must fit, and the exact length of
  // the route is left open.
  QVERIFY(h.Grid().RowCount() >= kOkPositions + 1);
  QCOMPARE(h.Grid().Cell(1, 0), QStringLiteral("1"));
  QCOMPARE(h.Grid().Cell(1, 1), QStringLiteral("08-07-01c"));
  // The expected length is read from the planner, so the test checks that the window passes it on,
  // not what the length is.
  QCOMPARE(h.FieldText("cDelka"),
           QString::number(h.Planner().RouteLength()) + QStringLiteral(" m"));
  QVERIFY(h.FieldText("cNarocnostO").endsWith(QStringLiteral(" min")));
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));
  QCOMPARE(h.Planner().RouteLocked(), 1);
  // The effort leaves the batch positions in Positions, without links.
  QCOMPARE(h.Planner().Positions().Count(), kOkPositions);
}

void CommandsTest::secondRouteIsRefusedUnderTheHourglass() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  const QStringList routeRow = h.Row(2);
  const int rows = h.Grid().RowCount();
  // A marker: without it the quarter second checked below could be what the first run left in the
  // field.
  h.SetField("cCas", QStringLiteral("x"));
  h.Trigger("Optimlncesta1");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kRouteLocked));
  // This refusal is shown while the hourglass stands; the next check makes sure that it goes
  // afterwards.
  QVERIFY(h.LastMessage().busyCursor);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  // A refused run must leave the shown route as it was, both in its size and in its rows.
  QCOMPARE(h.Grid().RowCount(), rows);
  QCOMPARE(h.Row(2), routeRow);
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));  // stopped after the refusal too
  // A new import does not lift the lock.
  h.Import("ok.csv");
  // The batch was replaced but the lock stays; in these tests only Reset1 brings it back to 0.
  h.Trigger("Optimlncesta1");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kRouteLocked));
}

void CommandsTest::savingsAreRankedOnceAndShownAgain() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  h.ForgetMessages();
  // Emptied so that the time checked below must have been written by the savings command.
  h.SetField("cCas", QString());
  h.Trigger("Hodnotyobjednvky1");
  QVERIFY(h.Messages().empty());
  QCOMPARE(h.HeaderRow(), kSavingsHeaders);
  QCOMPARE(h.Grid().RowCount(), kOkOrders + 1);
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));
  // The orders in the sequence of the first ranking, kept for comparison with the second showing.
  const QStringList first = {h.Grid().Cell(1, 1), h.Grid().Cell(2, 1), h.Grid().Cell(3, 1)};
  // One of the texts the effort is computed from changes between the two showings, and the
  // sequence must still be the first one.
  h.SetField("zDobuNaUzelU", QStringLiteral("600"));
  h.Trigger("Hodnotyobjednvky1");
  QCOMPARE(QStringList({h.Grid().Cell(1, 1), h.Grid().Cell(2, 1), h.Grid().Cell(3, 1)}), first);
  h.Trigger("Objednvky1");
  // Column 7 is TEST; it must read 0 on all six lines once the savings were ranked.
  for (int r = 1; r <= kOkLines; ++r)
    QCOMPARE(h.Grid().Cell(r, 7), QStringLiteral("0"));
}

void CommandsTest::pickerListFollowsTheRoute() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  h.Trigger("Obsluha");
  QCOMPARE(h.HeaderRow(), kPickerHeaders);
  QCOMPARE(h.Grid().RowCount(), kOkLines + 1);
  const TSeznamd& lines = h.Planner().BatchLines();
  for (int r = 1; r <= kOkLines; ++r) {
    QCOMPARE(h.Grid().Cell(r, 0), QString::fromStdString(lines.GetPnc(r - 1)));
    QCOMPARE(h.Grid().Cell(r, 2), QString::fromStdString(lines.GetAdresa(r - 1)));
    QCOMPARE(h.Grid().Cell(r, 4), QString());
  }
  // The lines at the start position are numbered 1 and come first.
  QCOMPARE(h.Grid().Cell(1, 2), QStringLiteral("08-07-01c"));
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));
}

// Without a route the planner's positions do not outlive a view: the nodes view shows five and
// leaves none, and an aisle view after it still finds its rows and again leaves none.
void CommandsTest::nodesViewEmptiesThePositionsAndAislesBuildTheirOwn() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Pozice1");
  QCOMPARE(h.HeaderRow(), kNodeHeaders);
  QCOMPARE(h.Grid().RowCount(), kOkPositions + 1);
  QCOMPARE(h.Planner().Positions().Count(), 0);
  QCOMPARE(h.Messages().size(), std::size_t{1});  // the import's, no "no nodes" message

  h.Trigger("Ulice31");  // rack rows 5 and 12: 03-05-01a is rack row 3, aisle 2
  QCOMPARE(h.Planner().SelectedAisle(), 3);
  QCOMPARE(h.HeaderRow(), kAisleHeaders);
  QCOMPARE(h.Grid().RowCount(), 2);
  h.Trigger("Ulice21");  // rack rows 3 and 4
  // The header and the two positions checked below; the batch has no more in this aisle.
  QCOMPARE(h.Grid().RowCount(), 3);
  QCOMPARE(h.Grid().Cell(1, 0), QStringLiteral("03-05-01a"));
  QCOMPARE(h.Grid().Cell(2, 0), QStringLiteral("04-12-02b"));
  QCOMPARE(h.Grid().Cell(1, 2), QStringLiteral("2"));
  QCOMPARE(h.Planner().Positions().Count(), 0);
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));
  // Regaly1 selects aisle 0, and its first row is a position that the view of aisle 2 did not
  // list.
  h.Trigger("Regaly1");
  QCOMPARE(h.Planner().SelectedAisle(), 0);
  QCOMPARE(h.Grid().Cell(1, 0), QStringLiteral("08-07-01c"));
}

void CommandsTest::aisleWithoutPositionsShowsOneEmptyRow() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  // Taken after the route as the reference for the last check; it must not change while the aisle
  // views are shown.
  const int positions = h.Planner().Positions().Count();
  h.Trigger("Ulice51");  // 15-07-01a
  QCOMPARE(h.Grid().RowCount(), 2);
  // Two rows is also the size of an empty aisle's view, so it is this text that proves the
  // position was found.
  QCOMPARE(h.Grid().Cell(1, 0), QStringLiteral("15-07-01a"));
  h.Trigger("Ulice71");
  QCOMPARE(h.HeaderRow(), kAisleHeaders);
  QCOMPARE(h.Grid().RowCount(), 2);
  QCOMPARE(h.Row(1), QStringList(3, QString()));
  // After the route the positions are kept: the aisle views read them and leave them.
  QCOMPARE(h.Planner().Positions().Count(), positions);
}

// Reset clears the results, the batch, the lock and the table, but keeps what the user typed, the
// number of columns and the selected aisle. The steps before it give each of these a value that a
// fresh window would not have.
void CommandsTest::resetWritesItsOwnTexts() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  h.Trigger("Ulice41");
  h.Trigger("Grafhranice1");
  h.SetField("zRychlostv", QStringLiteral("0,5"));
  h.Trigger("Reset1");
  QCOMPARE(h.FieldText("cDelka"), Utf8("Délka cesty"));
  // One letter apart from the "Čas vypočtu" of a fresh window, so the comparison tells the text
  // Reset writes from the starting one.
  QCOMPARE(h.FieldText("cCas"), Utf8("Čas výpočtu"));
  QCOMPARE(h.FieldText("cNarocnostO"), Utf8("minut"));
  QCOMPARE(h.FieldText("zRychlostv"), QStringLiteral("0,5"));
  QCOMPARE(h.Grid().RowCount(), 2);
  // Grafhranice1 left 101 rows and 4 columns: the rows shrink to 2, the columns stay, and the
  // header texts are emptied with the rest.
  QCOMPARE(h.Grid().ColCount(), 4);  // of the last view
  QCOMPARE(h.Row(0), QStringList(4, QString()));
  QCOMPARE(h.Row(1), QStringList(4, QString()));
  QCOMPARE(h.Planner().RouteLocked(), 0);
  QCOMPARE(h.Planner().RouteReady(), 0);
  QCOMPARE(h.Planner().RouteLength(), 0);
  QCOMPARE(h.Planner().BatchLines().Count(), 0);
  // Still the aisle chosen by Ulice41 above.
  QCOMPARE(h.Planner().SelectedAisle(), 4);
  // The one message is the import's; neither the views nor Reset add any.
  QVERIFY(h.Messages().size() == 1);
  // The batch is empty now, so this is a run over nothing; what counts is that no kRouteLocked
  // message is added.
  h.Trigger("Optimlncesta1");  // allowed again
  QCOMPARE(h.Messages().size(), std::size_t{1});
}

// The header row is copied as the first row, and no separator follows the last cell or the last
// row.
void CommandsTest::clipboardCopyJoinsCellsWithTabAndRowsWithCarriageReturn() {
  WindowHarness h;
  StringGrid& grid = h.Grid();
  grid.SetColCount(3);
  grid.SetRowCount(2);
  const char* cells[2][3] = {{"A", "B", "C"}, {"D", "E", "F"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      grid.SetCell(r, c, QString::fromLatin1(cells[r][c]));
  h.Trigger("Kopiruj");
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("A\tB\tC\rD\tE\tF"));

  h.Trigger("Objednvky1");
  h.Trigger("Kopiruj");
  // Eight empty cells have seven tabs between them, so the blank row under the header is copied as
  // seven tabs.
  QCOMPARE(
      QGuiApplication::clipboard()->text(),
      kBatchHeaders.join(QLatin1Char('\t')) + QLatin1Char('\r') + QString(7, QLatin1Char('\t')));
}

void CommandsTest::handEditedCellGoesIntoTheCopyOnly() {
  WindowHarness h;
  h.Import("ok.csv");
  // The model does not count the header row, so its row 0 is grid row 1, and the same cell is
  // found at(1) and at(2) in the split copy.
  h.Grid().model()->setData(h.Grid().model()->index(0, 2),  // grid row 1, ADRESA
                            QStringLiteral("99-99-99a"), Qt::EditRole);
  h.Trigger("Kopiruj");
  const QString copied = QGuiApplication::clipboard()->text();
  QCOMPARE(copied.split(QLatin1Char('\r')).at(1).split(QLatin1Char('\t')).at(2),
           QStringLiteral("99-99-99a"));
  QVERIFY(!copied.contains(QLatin1Char('\n')));
  // The edit stays in the grid; the planner still holds the address that was imported.
  QCOMPARE(h.Planner().BatchLines().GetAdresa(0), std::string("03-05-01a"));
}

// Cell rows 1 to 3 of the grid hold a1 b1 c1 / a2 b2 c2 / a3 b3 c3; blocks are given as
// (column, cell row from 0, width, height).
void CommandsTest::ctrlCCopiesTheSelectedBlock_data() {
  QTest::addColumn<QList<QRect>>("blocks");
  QTest::addColumn<QString>("copied");
  QTest::newRow("one cell") << QList<QRect>{{1, 1, 1, 1}} << "b2";
  QTest::newRow("block") << QList<QRect>{{0, 0, 2, 2}} << "a1\tb1\ra2\tb2";
  QTest::newRow("whole column") << QList<QRect>{{2, 0, 1, 3}} << "c1\rc2\rc3";
  // The copy covers the smallest rectangle around all the blocks, here 3 by 3, and cells in it
  // that are not selected come out empty. So c2 keeps its two leading tabs and lands in the third
  // column when pasted.
  QTest::newRow("blocks apart keep their places")
      << QList<QRect>{{0, 0, 1, 1}, {2, 1, 1, 2}} << "a1\t\t\r\t\tc2\r\t\tc3";
}

void CommandsTest::ctrlCCopiesTheSelectedBlock() {
  QFETCH(QList<QRect>, blocks);
  QFETCH(QString, copied);
  WindowHarness h;
  StringGrid& grid = h.Grid();
  grid.SetColCount(3);
  // One header row and three cell rows. SetCell counts the header, the model indexes used below do
  // not.
  grid.SetRowCount(4);
  for (int r = 1; r <= 3; ++r)
    for (int c = 0; c < 3; ++c)
      grid.SetCell(r, c, QStringLiteral("%1%2").arg(QLatin1Char('a' + c)).arg(r));
  h.Window().show();
  // The key press needs an active window and a grid that holds the focus.
  QVERIFY(QTest::qWaitForWindowActive(&h.Window()));
  grid.setFocus();
  QTRY_VERIFY(grid.hasFocus());
  grid.setCurrentIndex(grid.model()->index(blocks.first().y(), blocks.first().x()));
  // Setting the current cell also selects it; clearing leaves it current but unselected, so only
  // the blocks below are copied.
  grid.clearSelection();
  for (const QRect& block : blocks) {
    // bottom() and right() of a QRect lie inside it, as do the corners of a QItemSelection: {0, 0,
    // 2, 2} gives rows 0 to 1 and columns 0 to 1. Select adds to the selection, so earlier blocks
    // stay.
    grid.selectionModel()->select(
        QItemSelection(grid.model()->index(block.top(), block.left()),
                       grid.model()->index(block.bottom(), block.right())),
        QItemSelectionModel::Select);
  }
  // Otherwise text from an earlier copy could pass for this one.
  QGuiApplication::clipboard()->clear();
  QVERIFY(h.Action("Copy1")->isEnabled());
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), copied);
  // The menu's Copy does the same.
  QGuiApplication::clipboard()->clear();
  h.Action("Copy1")->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void CommandsTest::shiftAndCtrlExtendTheSelection() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowActive(&h.Window()));
  StringGrid& grid = h.Grid();
  // Takes model rows, without the header, and returns viewport coordinates; that is why the clicks
  // go to the viewport and not to the grid.
  const auto centre = [&grid](int row, int column) {
    return grid.visualRect(grid.model()->index(row, column)).center();
  };
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(0, 1));
  // Stretches the selection from the first click to rows 0 to 1 and columns 1 to 2; the next click
  // adds the single cell in row 3, column 2.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(1, 2));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(3, 2));
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  const TSeznamd& lines = h.Planner().BatchLines();
  const auto cell = [&lines](int line, bool address) {
    return QString::fromStdString(address ? lines.GetAdresa(line) : lines.GetObjednavka(line));
  };
  // Rows 0 to 3 and columns 1 to 2 are copied. Row 2 has nothing selected and gives a lone tab,
  // and row 3 an empty order before its address, hence "\r\t\r\t" before the last text.
  QCOMPARE(QGuiApplication::clipboard()->text(), cell(0, false) + '\t' + cell(0, true) + '\r' +
                                                     cell(1, false) + '\t' + cell(1, true) +
                                                     "\r\t\r\t" + cell(3, true));
}

// The route is found before the effort is computed, so a bad parameter stops the command halfway:
// route, length and lock stay, while the effort and the time are not written.
void CommandsTest::parameterThatIsNoNumberIsReportedAndNothingUndone() {
  WindowHarness h;
  h.Import("ok.csv");
  h.ForgetMessages();
  h.SetField("zDobuNaPaletuW", QStringLiteral("ab"));
  h.SetField("cCas", QStringLiteral("x"));
  h.Trigger("Optimlncesta1");
  QCOMPARE(h.Messages().size(), std::size_t{1});
  QCOMPARE(h.LastMessage().kind, MessageKind::Error);
  QVERIFY2(h.LastMessage().text.contains(QStringLiteral("ab")), qPrintable(h.LastMessage().text));
  // The mended fault: no hourglass is left over the window.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(h.Planner().RouteLocked(), 1);
  QCOMPARE(h.Planner().RouteReady(), 1);
  QCOMPARE(h.HeaderRow(), kRouteHeaders);
  QCOMPARE(h.FieldText("cDelka"),
           QString::number(h.Planner().RouteLength()) + QStringLiteral(" m"));
  // Still the unit alone, where a successful run writes a text ending in " min".
  QCOMPARE(h.FieldText("cNarocnostO"), Utf8("minut"));
  QCOMPARE(h.FieldText("cCas"), QStringLiteral("x"));  // the timer is not stopped
  QVERIFY(h.Window().isEnabled());
  // The route made before the error is good enough for the picker list.
  h.Trigger("Obsluha");
  QCOMPARE(h.HeaderRow(), kPickerHeaders);
}

// Zero is a number, but it must end in an error like a text that is none, with the route kept. The
// wording is compared in effortErrorsShowTheirOwnText.
void CommandsTest::zeroSpeedIsReportedAsAnError() {
  WindowHarness h;
  h.Import("ok.csv");
  h.ForgetMessages();
  h.SetField("zRychlostv", QStringLiteral("0"));
  h.Trigger("Optimlncesta1");
  QCOMPARE(h.Messages().size(), std::size_t{1});
  QCOMPARE(h.LastMessage().kind, MessageKind::Error);
  QVERIFY(!h.LastMessage().text.isEmpty());
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(h.FieldText("cNarocnostO"), Utf8("minut"));
  QCOMPARE(h.Planner().RouteLocked(), 1);
  QCOMPARE(h.Planner().Positions().Count(), kOkPositions);
}

void CommandsTest::effortErrorsShowTheirOwnText_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::newRow("no number") << "zDobuNaPaletuW"
                             << "ab";
  // Speeds are typed with a decimal comma, as in the "0,5" of the Reset test, so a point makes the
  // text no number.
  QTest::newRow("decimal point") << "zRychlostv"
                                 << "0.2";
  QTest::newRow("v = 0") << "zRychlostv"
                         << "0";
  QTest::newRow("q = 0") << "zPocetPaletq"
                         << "0";
}

// The window adds nothing to the error and leaves nothing out: the box shows the core's text, in
// the worker's command as in any other.
void CommandsTest::effortErrorsShowTheirOwnText() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  WindowHarness h;
  h.Import("ok.csv");
  h.SetField(qPrintable(field), text);
  // The expected text is not written out here: a scratch planner with no batch is given the same
  // four texts, and what it throws is what the window must show.
  QString expected;
  try {
    TPlanner scratch;
    scratch.BatchEffort(
        {h.FieldText("zRychlostv").toStdString(), h.FieldText("zDobuNaUzelU").toStdString(),
         h.FieldText("zDobuNaPaletuW").toStdString(), h.FieldText("zPocetPaletq").toStdString()});
  } catch (const std::exception& error) {
    expected = QString::fromUtf8(error.what());
  }
  // Stays empty when the scratch planner throws nothing, which would leave nothing to compare
  // with.
  QVERIFY(!expected.isEmpty());
  h.ForgetMessages();
  // Must come first: without a route the savings command would answer kRouteFirstOrders instead of
  // the effort's error.
  h.Trigger("Optimlncesta1");
  QCOMPARE(h.Messages().size(), std::size_t{1});
  QCOMPARE(h.LastMessage().kind, MessageKind::Error);
  QCOMPARE(h.LastMessage().text, expected);
  // The route is locked by now, yet this command reports the parameter and not kRouteLocked.
  h.Trigger("Nejkratsitrasa1");
  QCOMPARE(h.LastMessage().text, expected);
  h.Trigger("Hodnotyobjednvky1");
  QCOMPARE(h.LastMessage().text, expected);
  QCOMPARE(h.Messages().size(), std::size_t{3});
}

// A ranking that fails still counts as the one ranking. After the parameter is mended the second
// call shows the list as it was left: savings of 0 and the orders in batch sequence.
void CommandsTest::badParameterInSavingsLeavesTheUnrankedList() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  h.SetField("zPocetPaletq", QStringLiteral("0"));
  h.ForgetMessages();
  h.Trigger("Hodnotyobjednvky1");
  QCOMPARE(h.LastMessage().kind, MessageKind::Error);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  h.SetField("zPocetPaletq", QStringLiteral("10"));
  h.Trigger("Hodnotyobjednvky1");
  QCOMPARE(h.Grid().RowCount(), kOkOrders + 1);
  for (int r = 1; r <= kOkOrders; ++r)
    QCOMPARE(h.Grid().Cell(r, 2), QStringLiteral("0"));
  QCOMPARE(h.Grid().Cell(1, 1), QString::fromStdString(h.Planner().BatchLines().GetObjednavka(0)));
}

void CommandsTest::positionsOffTheRouteAreNamed() {
  WindowHarness h;
  h.Import("outside.csv");
  h.Trigger("Optimlncesta1");
  // The note under this object name is a label, so it is looked up directly; Field() returns line
  // edits.
  auto* note = h.Window().findChild<QLabel*>("cPoznamka");
  QVERIFY(note != nullptr);
  QVERIFY2(note->text().contains(QStringLiteral("20-05-01a")), qPrintable(note->text()));
  h.Trigger("Reset1");
  // The note belongs to the last route and must go with it.
  QVERIFY(note->text().isEmpty());
}

void CommandsTest::konecClosesTheWindow() {
  WindowHarness h;
  // Shown first because a window that was never shown is not visible either, and the last check
  // would then pass without the command.
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  h.Trigger("Konec1");
  QVERIFY(!h.Window().isVisible());
}

// Supplies a main() with the QApplication that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
