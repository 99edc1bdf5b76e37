// "Mapa trasy" in the window: it takes the grid's place and gives it back, draws what the window
// knows of the batch, follows the shortest route and saves through the file dialog.
#include <QFile>
#include <QImage>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "WindowHarness.h"
#include "drawing/RouteMapPainter.h"
#include "planner/Messages.h"
#include "ui/RouteMapWidget.h"
#include "ui/SaveMapDialog.h"

using namespace trasor;
using namespace trasor::test;

namespace {

// Drives the application window through a test harness and checks the route map by its model, its
// tooltip, its pixels and the files it writes. A window test starts by importing a batch; the
// route action comes before the map action wherever a drawn line is expected. Actions that change
// the view put the grid back, so the tests trigger the map action again before they read the new
// model. Each window test builds its own harness, so no batch or dialog answer passes from one to
// the next. The check of file names needs no window at all.
RouteMapWidget& Map(WindowHarness& h) {
  return h.Window().RouteMap();
}

// A widget counts as visible only once its window is shown, so tests that compare the visibility
// of map and grid call this before anything else.
void ShowWindow(WindowHarness& h) {
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
}

// Looks for the part inside a single legend line, case and accents included; text spread over two
// lines is not found.
bool LegendSays(const RouteMapModel& model, const std::string& part) {
  for (const std::string& line : model.legend) {
    if (line.find(part) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace

class MapViewTest : public QObject {
  Q_OBJECT

 private slots:
  void mapTakesTheGridsPlaceBeforeAndAfterTheRoute();
  void otherViewsBringTheGridBack_data();
  void otherViewsBringTheGridBack();
  void shortestRouteIsDrawnAndSwitchable();
  void savesThePictureTheDialogNames();
  void mapFileNamesGetTheFiltersEnding_data();
  void mapFileNamesGetTheFiltersEnding();

 private:
  // One directory for the whole test object, removed with it; files written there need distinct
  // names.
  QTemporaryDir folder_;
};

void MapViewTest::mapTakesTheGridsPlaceBeforeAndAfterTheRoute() {
  WindowHarness h;
  ShowWindow(h);
  h.Import("ok.csv");
  h.Trigger("MapaTrasy1");
  QVERIFY(h.Window().ShowsRouteMap());
  QVERIFY(Map(h).isVisible());
  QVERIFY(!h.Grid().isVisible());
  // geometry() holds the position within the parent as well as the size, so this proves the same
  // place and not just the same extent.
  QCOMPARE(Map(h).geometry(), h.Grid().geometry());
  // Before a route: the batch positions without a line, and the legend says so.
  QVERIFY(!Map(h).Model().routeComputed);
  QCOMPARE(Map(h).Model().positions.size(), std::size_t{5});
  QVERIFY(Map(h).Model().route.line.empty());
  QVERIFY(LegendSays(Map(h).Model(), "Trasa zatím nebyla spočítána"));
  // A low bound instead of an exact count, as fonts and smoothing change the number of inked
  // pixels.
  QVERIFY(InkedPixels(Map(h).grab().toImage()) > 1000);

  // Computing the route switches to the grid, so the map has to be asked for again before its
  // model is read.
  h.Trigger("Optimlncesta1");
  QVERIFY(h.Grid().isVisible());  // the route view
  h.Trigger("MapaTrasy1");
  const RouteMapModel& model = Map(h).Model();
  QVERIFY(model.routeComputed);
  QCOMPARE(model.route.stops.size(), std::size_t{5});
  QVERIFY(LegendSays(model, "Dávka: ok.csv"));
  // The effort the fields show, "12 min" there and in the legend alike.
  QVERIFY(LegendSays(model, "Náročnost dávky: " + h.FieldText("cNarocnostO").toStdString()));
  QVERIFY(LegendSays(model, "Délka trasy: " + h.FieldText("cDelka").toStdString()));
  // Hovering a stop names its address and the orders at it.
  const MapStop& shared = *std::find_if(model.route.stops.begin(), model.route.stops.end(),
                                        [](const MapStop& s) { return s.address == "03-05-01a"; });
  // The layout is rebuilt from the widget's rectangle and the same model to find the stop's pixel.
  // toPoint() rounds to whole pixels, so the tooltip lookup has to accept a point slightly beside
  // the stop.
  const RouteMapLayout layout(QRectF(Map(h).rect()), model, {});
  const QString tip = Map(h).ToolTipTextAt(layout.ToTarget(shared.point).toPoint());
  QVERIFY2(tip.contains(QStringLiteral("Objednávka 500001: 1 ks")) &&
               tip.contains(QStringLiteral("Objednávka 500002: 1 ks")),
           qPrintable(tip));

  // The map follows the window's size as the grid does.
  const QSize before = Map(h).size();
  // The map must take the full 120 by 80 that the window gains. The retry is needed because the
  // new size reaches the child widgets through events.
  h.Window().resize(h.Window().width() + 120, h.Window().height() + 80);
  QTRY_COMPARE(Map(h).size(), before + QSize(120, 80));
  QCOMPARE(Map(h).geometry(), h.Grid().geometry());
}

// The action's name is both the value and the row's tag, so a failure tells which action left the
// map in place.
void MapViewTest::otherViewsBringTheGridBack_data() {
  QTest::addColumn<QString>("action");
  for (const char* action :
       {"Objednvky1", "Pozice1", "KontrolaDavky1", "Regaly1", "Ulice31", "Grafhranice1", "Obsluha",
        "Hodnotyobjednvky1", "Nejkratsitrasa1", "Reset1", "Import"})
    QTest::newRow(action) << QString::fromLatin1(action);
}

void MapViewTest::otherViewsBringTheGridBack() {
  QFETCH(QString, action);
  WindowHarness h;
  ShowWindow(h);
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  h.Trigger("MapaTrasy1");
  // Without this check the test would also pass if the map had never replaced the grid.
  QVERIFY(!h.Grid().isVisible());
  h.Trigger(qPrintable(action));
  QVERIFY(h.Grid().isVisible());
  QVERIFY(!h.Window().ShowsRouteMap());
}

void MapViewTest::shortestRouteIsDrawnAndSwitchable() {
  WindowHarness h;
  ShowWindow(h);
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  h.Trigger("MapaTrasy1");
  // The route alone gives no shortest walk; the optional is filled only after the action below,
  // which also leaves the map view.
  QVERIFY(!Map(h).Model().shortest.has_value());
  h.Trigger("Nejkratsitrasa1");
  h.Trigger("MapaTrasy1");
  QVERIFY(Map(h).Model().shortest.has_value());
  QVERIFY(Map(h).ShowsShortest());
  QVERIFY(!Map(h).Model().shortestLegend.empty());
  // Kept for comparison with the next grab. Images of different sizes are unequal too, so the
  // window must not be resized in between.
  const QImage withShortest = Map(h).grab().toImage();

  // Each trigger flips the state: the first hides the shortest route, the second shows it again.
  h.Action("MapaSNejkratsi1")->trigger();
  QVERIFY(!Map(h).ShowsShortest());
  QVERIFY(Map(h).grab().toImage() != withShortest);
  h.Action("MapaSNejkratsi1")->trigger();
  QVERIFY(Map(h).ShowsShortest());

  // The return-to-start choice redraws the map with the other walk, which ends at the start.
  const FloorPoint start = Map(h).Model().start;
  // Reads the model anew at each call, so it sees the walk that the action below puts there. It
  // dereferences the optional, which was checked above, and allows 1e-6 for rounding in each
  // coordinate.
  const auto endsAtStart = [&] {
    const FloorPoint last = Map(h).Model().shortest->line.back();
    return std::abs(last.z - start.z) < 1e-6 && std::abs(last.x - start.x) < 1e-6;
  };
  // Must fail first, otherwise the check after the action would not prove that the action changed
  // the walk.
  QVERIFY(!endsAtStart());
  h.Action("NavratNaStart1")->trigger();
  QVERIFY(h.Window().ShowsRouteMap());
  QVERIFY(endsAtStart());
}

// The window is not shown and the map view is never opened: saving has to work from the batch and
// the route alone.
void MapViewTest::savesThePictureTheDialogNames() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  // Drops what import and route reported, so an empty list later speaks for the save alone.
  h.ForgetMessages();

  // Cancelled: nothing written, nothing said.
  h.Trigger("UlozitMapu1");
  QCOMPARE(h.Dialogs().asked, 1);
  // The name comes from the imported file without its ending: ok.csv gives ok-mapa-trasy.png.
  QCOMPARE(h.Dialogs().suggestedName, QStringLiteral("ok-mapa-trasy.png"));
  QVERIFY(h.Messages().empty());

  const QString png = folder_.filePath(QStringLiteral("mapa.png"));
  // The answer has to be set before the trigger, because the dialog is asked during the command.
  h.AnswerMap(png);
  h.Trigger("UlozitMapu1");
  QVERIFY2(h.Messages().empty(), qPrintable(h.LastMessage().text));
  // An image that cannot be loaded has width 0, so the width check also catches a missing or
  // broken file.
  const QImage image(png);
  QCOMPARE(image.width(), 2000);
  QVERIFY(image.height() > 500);
  QVERIFY(InkedPixels(image) > 1000);
  QVERIFY(!h.Window().ShowsRouteMap());  // saving shows nothing else

  // The SVG is well-formed XML with one text per numbered stop at least.
  const QString svg = folder_.filePath(QStringLiteral("mapa.svg"));
  h.AnswerMap(svg);
  h.Trigger("UlozitMapu1");
  QFile file(svg);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int texts = 0;
  // atEnd() also turns true after a parse error, so malformed XML ends the loop and shows up in
  // hasError() below.
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      ++texts;
  }
  QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  QVERIFY(texts >= 5);

  // A file that cannot be written is the command's error, with its own text.
  h.AnswerMap(folder_.filePath(QStringLiteral("no-such-folder/mapa.pdf")));
  h.Trigger("UlozitMapu1");
  QCOMPARE(h.LastMessage().kind, MessageKind::Error);
  QVERIFY(h.LastMessage().text.contains(QStringLiteral("mapa.pdf")));
}

void MapViewTest::mapFileNamesGetTheFiltersEnding_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("filter");
  QTest::addColumn<QString>("written");
  QTest::newRow("bare name, PNG") << "/tmp/mapa" << 0 << "/tmp/mapa.png";
  QTest::newRow("bare name, SVG") << "/tmp/mapa" << 1 << "/tmp/mapa.svg";
  QTest::newRow("bare name, PDF") << "/tmp/mapa" << 2 << "/tmp/mapa.pdf";
  // A known ending beats the chosen filter and keeps its case: filter 0 would add .png, yet
  // mapa.SVG stays as typed.
  QTest::newRow("ending decides") << "/tmp/mapa.SVG" << 0 << "/tmp/mapa.SVG";
  QTest::newRow("pdf under PNG") << "/tmp/mapa.pdf" << 0 << "/tmp/mapa.pdf";
  // An unknown ending counts as part of the name, so filter 2 appends its own: mapa.jpg becomes
  // mapa.jpg.pdf.
  QTest::newRow("other ending") << "/tmp/mapa.jpg" << 2 << "/tmp/mapa.jpg.pdf";
}

void MapViewTest::mapFileNamesGetTheFiltersEnding() {
  QFETCH(QString, typed);
  QFETCH(int, filter);
  QFETCH(QString, written);
  // The rows address the filters by index, 0 for PNG, 1 for SVG and 2 for PDF; reordering
  // MapFileFilters() breaks them. Only strings are compared, nothing is written to /tmp.
  QCOMPARE(ResolveMapPath(typed, MapFileFilters().at(filter)), written);
}

QTEST_MAIN(MapViewTest)
#include "mapview_test.moc"
