// "Nejkratší trasa": the grid, the return-to-start choice, the status line and the picker list.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "WindowHarness.h"
#include "planner/Messages.h"
#include "ui/ShortestRouteSummary.h"
#include "ui/StatusNote.h"

using namespace trasor;
using namespace trasor::test;

namespace {

// Checks the shortest route at two levels. The first cases build paths and routes by hand and
// check what the plain functions make of them: the grid view, the summary text and the order of
// the batch lines. The later cases run the window's commands in the order they depend on, import,
// planned route, shortest route, and compare the grid and the status line with what the planner
// computes. Stop and GridColumn keep the hand-made stops and the grid reads short.
ShortestStop Stop(const char* pozice, int ulice, bool batch, float leg) {
  return ShortestStop{pozice, ulice, batch, leg};
}

// Starts at row 1 to leave out the header, so entry 0 of the result is the first data row.
QStringList GridColumn(WindowHarness& h, int column) {
  QStringList cells;
  for (int r = 1; r < h.Grid().RowCount(); ++r)
    cells << h.Grid().Cell(r, column);
  return cells;
}

}  // namespace

// Holds no state: each case builds its own routes or window, so a case can be run alone.
class ShortestTest : public QObject {
  Q_OBJECT

 private slots:
  void viewNumbersTheStopsAndShowsTheLegs();
  void summaryNamesBothRoutesTheirGapsAndEfforts();
  void summarySaysWhatIsProvenOfTheLength_data();
  void summarySaysWhatIsProvenOfTheLength();
  void linesFollowThePlaceWhereTheirPositionIsServed();
  void commandShowsTheChosenRoute();
  void summaryFitsTheStatusLine();
  void pickerListFollowsTheShortestRouteWhileItIsTheLastOne();
};

void ShortestTest::viewNumbersTheStopsAndShowsTheLegs() {
  ShortestPath path;
  // The legs 12.4 and 3.25 have different numbers of decimals, which the view has to keep.
  path.stops = {Stop("08-07-01c", 0, true, 0), Stop("03-01-1", 2, false, 12.4f),
                Stop("03-05-01a", 2, true, 3.25f)};
  const GridView view = ShortestRouteView(path);
  QCOMPARE(view.ColumnCount(), std::size_t{5});
  // Three stops and the header row.
  QCOMPARE(view.RowCount(), std::size_t{4});
  // Stops are numbered from 1, so the second stop shows "2". The batch flag becomes 0 or 1 and the
  // leg gets a decimal comma without padding: 12.4 gives "12,4".
  QCOMPARE(view.rows[1], (std::vector<std::string>{"2", "03-01-1", "2", "0", "12,4"}));
  QCOMPARE(view.rows[2], (std::vector<std::string>{"3", "03-05-01a", "2", "1", "3,25"}));
  // An empty path still has two rows, the header and one below it.
  QCOMPARE(ShortestRouteView(ShortestPath{}).RowCount(), std::size_t{2});
}

void ShortestTest::summaryNamesBothRoutesTheirGapsAndEfforts() {
  ShortestRoutes routes;
  routes.open.lengthM = 120;
  routes.open.exact = true;
  routes.open.effortMin = 13;
  routes.roundTrip.lengthM = 150;
  routes.roundTrip.exact = false;
  routes.roundTrip.effortMin = 16;
  // Fractions on purpose: 131.6 shows as 132 and its gap to 120, 11.6, as 12; 170.2 shows as 170
  // and its gap to 150, 20.2, as 20.
  routes.plannedOpenM = 131.6f;
  routes.plannedRoundTripM = 170.2f;
  routes.notOnRoute = {"20-05-01a"};
  const std::string text = ShortestRouteSummary(routes, true);
  for (const char* part :
       {"bez návratu 120 m (prokazatelně nejkratší)", "optimální cesta 132 m, rozdíl 12 m",
        "13 min", "s návratem na start 150 m (nejlepší nalezená)",
        "optimální cesta 170 m, rozdíl 20 m", "16 min", "mimo trasu: 20-05-01a"})
    QVERIFY2(text.find(part) != std::string::npos, part);
  // With false as the second argument the comparison with the planned route is left out.
  QVERIFY(ShortestRouteSummary(routes, false).find("optimální cesta") == std::string::npos);
  // One line for each route.
  QCOMPARE(std::count(text.begin(), text.end(), '\n'), 1);
  QVERIFY(text.find("\ns návratem na start") != std::string::npos);
  // A search that was stopped says that its routes are the best it had.
  routes.open.stoppedEarly = routes.roundTrip.stoppedEarly = true;
  // The open route still has `exact` set from above, so this also checks that being stopped takes
  // precedence over the "proven shortest" wording.
  const std::string stopped = ShortestRouteSummary(routes, true);
  for (const char* part : {"bez návratu 120 m (výpočet zastaven, nejlepší dosud nalezená)",
                           "s návratem na start 150 m (výpočet zastaven, nejlepší dosud nalezená)"})
    QVERIFY2(stopped.find(part) != std::string::npos, part);
}

void ShortestTest::summarySaysWhatIsProvenOfTheLength_data() {
  QTest::addColumn<bool>("exact");
  QTest::addColumn<bool>("stopped");
  // In per cent above the lower bound.
  QTest::addColumn<double>("gapPct");  // negative: no bound
  QTest::addColumn<QString>("shown");
  // The closing ")" and comma are part of the expected text, so an unwanted gap inside the
  // brackets would fail the row.
  QTest::newRow("exact") << true << false << 0.0
                         << Utf8("bez návratu 412 m (prokazatelně nejkratší), ");
  // The gap is an upper limit, so it is rounded up to tenths: 1.21 must become 1,3, because 1,2
  // would promise too much.
  QTest::newRow("gap rounded up")
      << false << false << 1.21
      << Utf8("bez návratu 412 m (nejlepší nalezená, ≤ 1,3 % nad optimem), ");
  // Rounding up must leave a whole tenth alone and not turn 0,5 into 0,6.
  QTest::newRow("gap of a tenth exactly")
      << false << false << 0.5
      << Utf8("bez návratu 412 m (nejlepší nalezená, ≤ 0,5 % nad optimem), ");
  // A gap of zero without `exact` keeps the "best found" wording and shows the limit as 0 %.
  QTest::newRow("searched, bound met")
      << false << false << 0.0
      << Utf8("bez návratu 412 m (nejlepší nalezená, ≤ 0 % nad optimem), ");
  QTest::newRow("no bound") << false << false << -1.0
                            << Utf8("bez návratu 412 m (nejlepší nalezená), ");
  // Rounded up in the stopped wording as well: 2.04 gives 2,1.
  QTest::newRow("stopped with a gap")
      << false << true << 2.04
      << Utf8(
             "bez návratu 412 m (výpočet zastaven, nejlepší dosud nalezená, ≤ 2,1 % nad "
             "optimem), ");
  QTest::newRow("stopped without a bound")
      << false << true << -1.0
      << Utf8("bez návratu 412 m (výpočet zastaven, nejlepší dosud nalezená), ");
}

void ShortestTest::summarySaysWhatIsProvenOfTheLength() {
  QFETCH(bool, exact);
  QFETCH(bool, stopped);
  QFETCH(double, gapPct);
  QFETCH(QString, shown);
  ShortestRoutes routes;
  routes.open.lengthM = 412;
  routes.open.exact = exact;
  routes.open.stoppedEarly = stopped;
  // A negative value leaves both fields as the structure sets them, which stands for a route
  // without a bound.
  if (gapPct >= 0) {
    routes.open.gapPct = static_cast<float>(gapPct);
    // The bound that fits the gap: for 1.21 it is 412 / 1.0121, about 407.1 m, and 412 lies 1.21 %
    // above that.
    routes.open.lowerBoundM = 412 / (1 + static_cast<float>(gapPct) / 100);
  }
  // Both routes get the same values, so one expected text serves for both lines.
  routes.roundTrip = routes.open;
  const QString text = QString::fromStdString(ShortestRouteSummary(routes, false));
  QVERIFY2(text.startsWith(Utf8("Nejkratší trasa: ") + shown), qPrintable(text));
  // "bez návratu " is 12 characters long; mid(12) cuts it off and leaves the length and the
  // bracket, which must follow the round trip's own words.
  QVERIFY2(text.contains(Utf8("\ns návratem na start ") + shown.mid(12)), qPrintable(text));
}

void ShortestTest::linesFollowThePlaceWhereTheirPositionIsServed() {
  TSeznamd lines;
  lines.AddData("1", "04-12-02b", "p1", "", "1", "99999", "0");
  lines.AddData("2", "20-05-01a", "p2", "", "1", "99999", "0");
  lines.AddData("3", "03-05-01a", "p3", "", "1", "99999", "0");
  lines.AddData("4", "04-12-02b", "p4", "", "1", "99999", "0");
  ShortestPath path;
  // 04-12-02b is passed on the way in and served only after 03-05-01a.
  path.stops = {Stop("08-07-01c", 0, false, 0), Stop("04-12-02b", 2, false, 1),
                Stop("03-05-01a", 2, true, 1), Stop("04-12-02b", 2, true, 1)};
  const TSeznamd ordered = LinesInPathOrder(lines, path);
  QCOMPARE(ordered.Count(), 4);
  // The stop at 04-12-02b without the batch flag is skipped, so p3 at 03-05-01a comes first. The
  // flagged stop at 04-12-02b then brings p1 and p4, in the order they had in the batch.
  QCOMPARE(ordered.GetPnc(0), std::string("p3"));
  QCOMPARE(ordered.GetPnc(1), std::string("p1"));
  QCOMPARE(ordered.GetPnc(2), std::string("p4"));
  QCOMPARE(ordered.GetPnc(3), std::string("p2"));  // on no walk: last
}

void ShortestTest::commandShowsTheChosenRoute() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  // Leaves nothing from the import and the planned route, so a message found below comes from the
  // shortest route.
  h.ForgetMessages();
  h.Trigger("Nejkratsitrasa1");
  QVERIFY2(h.Messages().empty(), qPrintable(h.LastMessage().text));
  // A null override cursor means that a wait cursor set during the search has been taken back.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(h.HeaderRow(), QStringList({Utf8("POŘADÍ"), "POZICE", "ULICE", Utf8("POZICE DÁVKY"),
                                       Utf8("ÚSEK V M")}));
  QCOMPARE(h.Grid().Cell(1, 1), QStringLiteral("08-07-01c"));
  QCOMPARE(h.FieldText("cCas"), Utf8(kQuarterSecond));
  const QString note = h.Window().findChild<QLabel*>("cPoznamka")->text();
  QVERIFY2(note.contains(Utf8("bez návratu")) && note.contains(Utf8("s návratem na start")),
           qPrintable(note));
  // Read before the return is switched on, since that replaces the grid's content.
  const QStringList open = GridColumn(h, 1);

  auto* roundTrip = h.Window().findChild<QAction*>("NavratNaStart1");
  // Checking the action has to redraw the grid by itself; no command is triggered after it.
  roundTrip->setChecked(true);
  const QStringList back = GridColumn(h, 1);
  // Both walks pass every batch position; they differ at least in where they end.
  const std::size_t expected =
      h.Planner().ComputeShortestRoute(EffortParams{}).roundTrip.stops.size();
  // GridColumn leaves out the header, so the number of cells is the number of stops.
  QCOMPARE(static_cast<std::size_t>(back.size()), expected);
  for (const char* position : {"03-05-01a", "13-08-01c", "04-12-02b", "15-07-01a"}) {
    QVERIFY(open.contains(QString::fromLatin1(position)));
    QVERIFY(back.contains(QString::fromLatin1(position)));
  }
  // The planner is not changed by the shortest route: the lock and the batch order stay.
  QCOMPARE(h.Planner().RouteLocked(), 1);
}

void ShortestTest::summaryFitsTheStatusLine() {
  WindowHarness h;
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  // This workbook has a position off the route, so the note must also fit the "mimo trasu" part.
  h.Import("outside.csv");
  h.Trigger("Optimlncesta1");
  h.Trigger("Nejkratsitrasa1");
  auto* note = h.Window().findChild<StatusNote*>("cPoznamka");
  const QStringList lines = note->text().split(QLatin1Char('\n'));
  QCOMPARE(lines.size(), StatusNote::kLines);
  // Measured with the label's own font against the width inside its margins, as a longer line
  // would be cut off on screen.
  for (const QString& line : lines)
    QVERIFY2(note->fontMetrics().horizontalAdvance(line) <= note->contentsRect().width(),
             qPrintable(line));
  QVERIFY(note->height() >= StatusNote::kLines * note->fontMetrics().lineSpacing());
  // The whole text, also where a line had to be shortened, is the tooltip.
  QCOMPARE(note->toolTip(), note->Note());
  for (const char* part : {"bez návratu", "s návratem na start", "mimo trasu: 20-05-01a"})
    QVERIFY2(note->toolTip().contains(Utf8(part)), part);

  // A line wider than the note ends in "…"; a third line joins the second.
  StatusNote narrow;
  // A fixed width of 300 pixels makes the first line too long, whatever the window's layout would
  // give.
  narrow.resize(300, narrow.height());
  narrow.show();
  QVERIFY(QTest::qWaitForWindowExposed(&narrow));
  // Three lines for a note that shows two: the first is too wide, while the other two are short
  // enough to fit together.
  const QString whole = Utf8(
      "Nejkratší trasa: bez návratu 735 m (nejlepší nalezená), optimální cesta 782 m\n"
      "s návratem\nmimo trasu: 20-05-01a");
  narrow.SetNote(whole);
  const QStringList shown = narrow.text().split(QLatin1Char('\n'));
  QCOMPARE(shown.size(), 2);
  QVERIFY(shown[0].startsWith(Utf8("Nejkratší")) && shown[0].endsWith(Utf8("…")));
  // The third line is joined with "; ", so its content stays visible.
  QCOMPARE(shown[1], Utf8("s návratem; mimo trasu: 20-05-01a"));
  // The tooltip keeps the original three lines, neither shortened nor joined.
  QCOMPARE(narrow.toolTip(), whole);
}

void ShortestTest::pickerListFollowsTheShortestRouteWhileItIsTheLastOne() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  h.Trigger("Obsluha");
  // Kept for the last check, which expects this order again after the reset.
  const QStringList plannedOrder = GridColumn(h, 2);
  h.Trigger("Nejkratsitrasa1");
  // Computed a second time outside the window; the comparison relies on the search giving the same
  // walk for the same batch.
  const ShortestRoutes routes = h.Planner().ComputeShortestRoute(EffortParams{});
  h.Trigger("Obsluha");
  // The open route is the one to follow, because the return to the start has not been switched on.
  const TSeznamd expected = LinesInPathOrder(h.Planner().BatchLines(), routes.open);
  // One more than the lines, for the header; grid row r therefore holds line r - 1.
  QCOMPARE(h.Grid().RowCount(), expected.Count() + 1);
  for (int r = 1; r <= expected.Count(); ++r)
    QCOMPARE(h.Grid().Cell(r, 2), QString::fromStdString(expected.GetAdresa(r - 1)));
  // A reset and a new route bring back the planner's order.
  h.Trigger("Reset1");
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  h.Trigger("Obsluha");
  // The order of the shortest route from before the reset must not carry over to the new batch.
  QCOMPARE(GridColumn(h, 2), plannedOrder);
}

QTEST_MAIN(ShortestTest)
#include "shortest_test.moc"
