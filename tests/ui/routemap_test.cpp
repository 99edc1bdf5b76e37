// "Mapa trasy" on its own: the drawing scaled to the widget, the tooltips, saving.
#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "WindowHarness.h"
#include "drawing/RouteMapFile.h"
#include "drawing/RouteMapPainter.h"
#include "ui/RouteMapWidget.h"

using namespace trasor;
using namespace trasor::test;

namespace {

// The lines of a small batch: two orders share 05-03-02b, and one order number is markup.
void LoadBatch(TPlanner& planner) {
  // Clearing first makes the batch exactly these four lines. They hold three different addresses,
  // which is the number of positions the map is expected to show, and 06-02-01a is the one that
  // ends up as a warning off the route.
  planner.BatchLines().Clear();
  planner.BatchLines().AddData("271034", "05-03-02b", "P", "Pračka", "1", "99999", "0");
  planner.BatchLines().AddData("<b>271035</b>", "05-03-02b", "P", "Pračka", "3", "99999", "0");
  planner.BatchLines().AddData("271036", "12-20-01c", "P", "Lednice", "2", "99999", "0");
  planner.BatchLines().AddData("271036", "06-02-01a", "P", "Filtr", "1", "99999", "0");
}

// The returned reference points into the model, so it must not be kept across a change of that
// model. An unknown address gives the first stop, which requires a route with at least one stop.
const MapStop& StopAt(const RouteMapModel& model, const std::string& address) {
  for (const MapStop& stop : model.route.stops) {
    if (stop.address == address)
      return stop;
  }
  return model.route.stops.front();
}

// Builds the layout anew from the widget's present target, model and options, so the result
// follows size, zoom and pan at the time of the call. After any of them changes, the point has to
// be asked for again.
QPointF ExactWidgetPoint(const RouteMapWidget& widget, FloorPoint point) {
  const RouteMapLayout layout(widget.MapTarget(), widget.Model(), widget.Options());
  return layout.ToTarget(point);
}

// Tooltip lookups take whole pixels; the zoom test uses the exact point where rounding would blur
// the comparison.
QPoint WidgetPoint(const RouteMapWidget& widget, FloorPoint point) {
  return ExactWidgetPoint(widget, point).toPoint();
}

double Distance(QPointF a, QPointF b) {
  return std::hypot(a.x() - b.x(), a.y() - b.y());
}

}  // namespace

// Each slot loads the same batch into its own planner and hands it to its own widget. Positions on
// screen are not written as numbers but worked out by the layout helpers above, so the tests hold
// at different widget sizes.
class RouteMapTest : public QObject {
  Q_OBJECT

 private slots:
  void drawsTheFloorAndThePositionsBeforeARoute();
  void scalesTheRouteToTheWidget();
  void hoveringAStopNamesItsOrdersAsPlainText();
  void savesByTheFileNamesExtension();
  void zoomsAroundTheCursorPansAndFitsAgain();
  void numbersOneWalkOnly();
};

// With the shortest route drawn beside the planned one, the stops tell the numbers of the walk
// the picker follows, and of that one only.
void RouteMapTest::numbersOneWalkOnly() {
  TPlanner planner;
  LoadBatch(planner);
  QVERIFY(planner.ComputeRoute().has_value());
  // The widget is given a pointer into this result, so it is declared before the widget and
  // therefore outlives it.
  const ShortestRoutes shortest = planner.ComputeShortestRoute({});
  RouteMapWidget widget;
  widget.resize(900, 600);
  widget.ShowPlanner(planner, {"dávka.xlsx", 3.0f, &shortest.open});
  const MapStop& stop = StopAt(widget.Model(), "12-20-01c");
  // The same address is looked up in the other walk, because its stop index there can differ from
  // the one in the planned route.
  const MapStop& served =
      *std::find_if(widget.Model().shortest->stops.begin(), widget.Model().shortest->stops.end(),
                    [](const MapStop& s) { return s.address == "12-20-01c"; });
  widget.SetShowShortest(true, false);
  // Only the first line of the tooltip is compared; the orders follow on further lines.
  QCOMPARE(widget.ToolTipTextAt(WidgetPoint(widget, stop.point)).section('\n', 0, 0),
           QString::fromStdString("12-20-01c – zastávka " + std::to_string(stop.stop) +
                                  " · POŘADÍ " + std::to_string(stop.number)));
  // The second flag switches the stop index to the shortest walk, but POŘADÍ still comes from the
  // planned stop, so the expected text mixes served.stop with stop.number.
  widget.SetShowShortest(true, true);
  QCOMPARE(widget.ToolTipTextAt(WidgetPoint(widget, stop.point)).section('\n', 0, 0),
           QString::fromStdString("12-20-01c – nejkratší trasa, zastávka " +
                                  std::to_string(served.stop) + " · POŘADÍ " +
                                  std::to_string(stop.number)));
}

// The wheel zooms about the cursor: the stop under it stays there; dragging moves the map with the
// mouse; the buttons zoom about the middle; "Přizpůsobit" shows the whole map again.
void RouteMapTest::zoomsAroundTheCursorPansAndFitsAgain() {
  TPlanner planner;
  LoadBatch(planner);
  QVERIFY(planner.ComputeRoute().has_value());
  RouteMapWidget widget;
  widget.resize(900, 600);
  widget.ShowPlanner(planner, {"dávka.xlsx", 3.0f, nullptr});
  widget.show();
  QVERIFY(QTest::qWaitForWindowExposed(&widget));
  const MapStop& stop = StopAt(widget.Model(), "12-20-01c");
  const QPointF before = ExactWidgetPoint(widget, stop.point);
  const QPointF other = ExactWidgetPoint(widget, StopAt(widget.Model(), "05-03-02b").point);

  // A usual wheel notch reports 120, so this is three notches at once, with the exact position of
  // the stop as the cursor.
  QWheelEvent wheel(before, widget.mapToGlobal(before), QPoint(), QPoint(0, 3 * 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &wheel);
  QVERIFY(widget.Zoom() > 1.9);
  QVERIFY(Distance(ExactWidgetPoint(widget, stop.point), before) < 1.0);
  // Another stop moves away from the cursor.
  const FloorPoint otherPoint = StopAt(widget.Model(), "05-03-02b").point;
  // Zooming about a fixed point stretches all distances from it by the zoom factor, so the other
  // stop must move away by the same 1.9 that the zoom itself has to exceed.
  QVERIFY(Distance(ExactWidgetPoint(widget, otherPoint), before) > 1.9 * Distance(other, before));
  QVERIFY(widget.ToolTipTextAt(before.toPoint()).startsWith(QStringLiteral("12-20-01c")));

  const QPoint grab = QPoint(450, 300);
  // The offset from the mouse to the stop is kept. After the drag by (-40, 25) the same offset
  // from the new mouse position shows that the map moved exactly with the mouse, within one pixel.
  const QPointF underGrab = ExactWidgetPoint(widget, stop.point) - QPointF(grab);
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, grab);
  // A move event names no button as its cause but lists the left one as held down, which is how a
  // drag differs from plain hovering.
  QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(-40, 25)),
                   widget.mapToGlobal(QPointF(grab + QPoint(-40, 25))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, grab + QPoint(-40, 25));
  QVERIFY(Distance(ExactWidgetPoint(widget, stop.point) - QPointF(grab + QPoint(-40, 25)),
                   underGrab) < 1.0);

  const double zoomed = widget.Zoom();
  widget.findChild<QToolButton*>(QStringLiteral("PriblizitMapu"))->click();
  QVERIFY(widget.Zoom() > zoomed);
  // Fitting must undo the pan as well as the zoom: the target is the whole widget again and the
  // stop is back where it was before the wheel.
  widget.findChild<QToolButton*>(QStringLiteral("PrizpusobitMapu"))->click();
  QCOMPARE(widget.Zoom(), 1.0);
  QCOMPARE(widget.MapTarget(), QRectF(widget.rect()));
  QVERIFY(Distance(ExactWidgetPoint(widget, stop.point), before) < 1e-6);
  widget.findChild<QToolButton*>(QStringLiteral("OddalitMapu"))->click();
  QCOMPARE(widget.Zoom(), 1.0);  // never smaller than the whole map
}

void RouteMapTest::drawsTheFloorAndThePositionsBeforeARoute() {
  TPlanner planner;
  LoadBatch(planner);
  RouteMapWidget widget;
  widget.resize(700, 480);
  // No model yet: plain paper.
  QCOMPARE(InkedPixels(widget.grab().toImage()), 0);
  // Without a route time and without a shortest route, and with ComputeRoute not called, the
  // widget has only the batch positions to draw.
  widget.ShowPlanner(planner, {"dávka.xlsx", std::nullopt, nullptr});
  widget.show();
  QVERIFY(QTest::qWaitForWindowExposed(&widget));
  QVERIFY(!widget.Model().routeComputed);
  // Four batch lines give three positions, since two orders share 05-03-02b.
  QCOMPARE(widget.Model().positions.size(), std::size_t{3});
  QCOMPARE(widget.Model().legend.at(1),
           std::string("Trasa zatím nebyla spočítána: pozice dávky bez čáry trasy."));
  QVERIFY(InkedPixels(widget.grab().toImage()) > 1000);
  // A batch position before the route: its address and orders, no POŘADÍ.
  const MapStop& position = widget.Model().positions.front();
  // The order number appears with its raw "<b>" because this function returns plain text; escaping
  // is checked where the tooltip is really shown.
  QCOMPARE(widget.ToolTipTextAt(WidgetPoint(widget, position.point)),
           QStringLiteral("05-03-02b\nObjednávka 271034: 1 ks\nObjednávka <b>271035</b>: 3 ks"));
}

void RouteMapTest::scalesTheRouteToTheWidget() {
  TPlanner planner;
  LoadBatch(planner);
  QVERIFY(planner.ComputeRoute().has_value());
  RouteMapWidget widget;
  widget.ShowPlanner(planner, {"dávka.xlsx", 3.0f, nullptr});
  QVERIFY(widget.Model().routeComputed);
  // The sizes differ in proportion as well as in scale, 1.5, 1.4 and 2.4 to 1, so a layout that
  // fits only one shape would miss the stop. The widget need not be shown, as grab() renders it
  // anyway.
  for (const QSize size : {QSize(900, 600), QSize(420, 300), QSize(1200, 500)}) {
    widget.resize(size);
    const QImage image = widget.grab().toImage();
    // The image is measured in device pixels, so this equality presumes a device pixel ratio of 1.
    QCOMPARE(image.size(), size);
    QVERIFY(InkedPixels(image) > 200);
    // The stop sits where the layout for this size puts it.
    const MapStop& stop = StopAt(widget.Model(), "12-20-01c");
    QVERIFY(widget.ToolTipTextAt(WidgetPoint(widget, stop.point))
                .startsWith(QStringLiteral("12-20-01c – zastávka ")));
  }
  // A corner away from the stops gives an empty text. The widget still has the last size of the
  // loop, 1200 by 500, here and for the warning below.
  QCOMPARE(widget.ToolTipTextAt(QPoint(2, 2)), QString());
  // The position no route reaches.
  const MapWarning& warning = widget.Model().warnings.at(0);
  QCOMPARE(widget.ToolTipTextAt(WidgetPoint(widget, *warning.point)),
           QStringLiteral("06-02-01a – mimo trasu\nObjednávka 271036: 1 ks"));
}

void RouteMapTest::hoveringAStopNamesItsOrdersAsPlainText() {
  TPlanner planner;
  LoadBatch(planner);
  QVERIFY(planner.ComputeRoute().has_value());
  RouteMapWidget widget;
  widget.resize(900, 600);
  widget.ShowPlanner(planner, {});
  widget.show();
  QVERIFY(QTest::qWaitForWindowExposed(&widget));
  const QPoint at = WidgetPoint(widget, StopAt(widget.Model(), "05-03-02b").point);
  // Sends the event that Qt delivers when the mouse rests on a widget, so the real tooltip path
  // runs without waiting for the hover delay.
  QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
  QApplication::sendEvent(&widget, &help);
  const QString shown = QToolTip::text();
  QVERIFY2(shown.contains(QStringLiteral("05-03-02b")), qPrintable(shown));
  // QToolTip shows text that looks like markup as rich text, so the order number must arrive
  // escaped; otherwise "<b>" would turn into bold type and vanish from the number.
  QVERIFY2(shown.contains(QStringLiteral("&lt;b&gt;271035&lt;/b&gt;: 3 ks")), qPrintable(shown));
  QVERIFY(!shown.contains(QStringLiteral("<b>271035")));
  // The tooltip is global to the application and would otherwise stay up after this test.
  QToolTip::hideText();
}

void RouteMapTest::savesByTheFileNamesExtension() {
  TPlanner planner;
  LoadBatch(planner);
  QVERIFY(planner.ComputeRoute().has_value());
  RouteMapWidget widget;
  widget.ShowPlanner(planner, {"dávka.xlsx", 3.0f, nullptr});
  QTemporaryDir directory;
  QVERIFY(directory.isValid());
  for (const char* name : {"mapa.png", "mapa.svg", "mapa.pdf"}) {
    const QString path = directory.filePath(QString::fromLatin1(name));
    widget.SaveTo(path);
    // The size only shows that something substantial was written; the format itself is not
    // examined, apart from the PNG being read back below.
    QVERIFY2(QFileInfo(path).size() > 1000, name);
  }
  // The widget is never resized here, so the 2000 pixels come from the saving and not from the
  // size on screen.
  QCOMPARE(QImage(directory.filePath(QStringLiteral("mapa.png"))).width(), 2000);
  // An extension outside the three above must raise PictureError and not fall back to another
  // format.
  QVERIFY_THROWS_EXCEPTION(PictureError,
                           widget.SaveTo(directory.filePath(QStringLiteral("mapa.jpg"))));
}

QTEST_MAIN(RouteMapTest)
#include "routemap_test.moc"
