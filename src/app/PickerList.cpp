/*
 * Puts together the printed picker list: its rows, the facts of the walk it follows, and the maps.
 * AssemblePickerList takes the batch lines in walking order, builds the sheet from them and lets
 * PlanPaperMaps choose between a map on the first page alone, one more page with the whole map, or
 * an overview with several cut-out pages. That choice rests on how many stop numbers a built model
 * leaves out. Sizes are planned in points, and PainterOf turns them into device pixels when a page
 * is painted. PickerListPdfOf prints the finished list, and PrintedListView gives its rows as a
 * grid.
 */
#include "app/PickerList.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

#include "app/ShortestRouteView.h"
#include "data/NumberText.h"
#include "print/PickerListPdf.h"

namespace trasor {
namespace {

ServedPosition ServedBy(const ShortestPath& path) {
  // The returned function owns the set through the shared pointer, so it does not depend on `path`
  // living on, and its copies share one set. Stops that are no batch position are left out and
  // count as not served.
  auto served = std::make_shared<std::unordered_set<std::string>>();
  for (const ShortestStop& stop : path.stops) {
    if (stop.batchPosition)
      served->insert(stop.pozice);
  }
  return [served](const std::string& address) { return served->count(address) != 0; };
}

}  // namespace

namespace {

PickerFacts FactsOf(const TPlanner& planner, const PickerWalk& walk,
                    const PickerListSource& source) {
  PickerFacts facts;
  facts.workbook = source.workbook;
  facts.printedAt = source.printedAt.empty() ? PrintedAtNow() : source.printedAt;
  facts.params = source.params;
  // The shortest walk takes precedence over the planned route. With neither, the route's name,
  // length and effort keep their defaults.
  if (walk.shortest != nullptr) {
    facts.routeName = walk.roundTrip ? kShortestRoundTripName : kShortestOpenName;
    facts.routeLengthM = walk.shortest->lengthM;
    facts.effortMin = walk.shortest->effortMin;
  } else if (source.route != nullptr) {
    facts.routeName = kPlannedRouteName;
    facts.routeLengthM = planner.RouteLength();
    facts.effortMin = source.effortMin;
  }
  return facts;
}

}  // namespace

namespace {

MapPainter PainterOf(const PaperMap& map) {
  // Model and options are captured by value, the model as a shared pointer, so the painter may be
  // called after the PaperMap is gone.
  return [model = map.model, options = map.options](QPainter& painter, const QRectF& place) {
    // The sizes were chosen in points; the device paints in its own pixels.
    const double pxPerPt = painter.device()->logicalDpiY() / 72.0;
    RouteMapOptions scaled = options;
    scaled.minTextPx *= pxPerPt;
    scaled.minArrowPx *= pxPerPt;
    PaintRouteMap(painter, place, *model, scaled);
  };
}

// A map's model for the given smallest texts, metres.
using ModelMaker = std::function<RouteMapModel(double minTextM, double minNumberM)>;

// `place` is given in points, so the layout's pixels per metre are points per metre here.
double PtPerMetre(const RouteMapModel& model, const RouteMapOptions& options, QSizeF place) {
  return RouteMapLayout(QRectF(QPointF(0, 0), place), model, options).PixelsPerMetre();
}

int NumbersLeftOut(const RouteMapModel& model, const RouteMapOptions& options) {
  return NumbersShortest(model, options) ? model.shortest->numbersLeftOut
                                         : model.route.numbersLeftOut;
}

// Larger texts take room, so the map's bounds grow and its scale falls: sized again until the
// texts reach their points at the scale they end at.
RouteMapModel FitTexts(const ModelMaker& make, const RouteMapOptions& options, QSizeF place) {
  RouteMapModel model = make(0, 0);
  double scale = PtPerMetre(model, options, place);
  double minTextM = 0;
  double minNumberM = 0;
  // Eight rounds at most: if the texts still fall short after them, the last model is used as it
  // is.
  for (int round = 0; round < 8; ++round) {
    if (minTextM * scale >= kPaperTextPt && minNumberM * scale >= kPaperNumberPt)
      break;
    // A text of 6 points at 2 points per metre must be 3 m high on the floor, 3.03 m with the
    // margin of one percent. Taking the maximum keeps the sizes from shrinking again between
    // rounds, so the loop cannot swing back and forth.
    minTextM = std::max(minTextM, kPaperTextPt * 1.01 / scale);
    minNumberM = std::max(minNumberM, kPaperNumberPt * 1.01 / scale);
    model = make(minTextM, minNumberM);
    scale = PtPerMetre(model, options, place);
  }
  return model;
}

RouteMapOptions PaperOptions(const RouteMapOptions& walk) {
  RouteMapOptions options = walk;
  // In points here (PainterOf turns them into pixels), a little over, since a font takes whole
  // pixels.
  options.minTextPx = kPaperTextPt * 1.02;
  options.minArrowPx = kPaperArrowPt;
  return options;
}

// The overview keeps the floor's texts and leaves the numbers to the pages with the map.
PaperMap Overview(RouteMapModel model, const RouteMapOptions& options, const std::string& where) {
  // The line about stops without a number is dropped, because the overview draws no numbers at
  // all; `where` tells the reader which pages have them. The line is found by its opening words,
  // so this text must match the one the model's legend uses.
  std::erase_if(model.legend,
                [](const std::string& line) { return line.rfind("Zastávky bez čísla", 0) == 0; });
  model.legend.push_back(where);
  PaperMap map{std::make_shared<const RouteMapModel>(std::move(model)), options};
  map.options.numbers = false;
  return map;
}

// The map pages follow the first page, so their numbers start at 2: three of them give "na
// stranách 2 až 4".
std::string PagesText(std::size_t count) {
  return count == 1 ? "na straně 2"
                    : "na stranách 2 až " + FormatInt(static_cast<long long>(count) + 1);
}

// The parts of the bounds a page shows at `scale`: bands of whole aisles across (cut between two
// aisles' walking lines), as many as the page's height holds, and equal pieces along them.
std::vector<FloorRect> PartsOf(const RouteMapModel& model, const RouteMapOptions& options,
                               double scale) {
  const QSizeF place = MapPagePlacePt();
  const RouteMapLayout layout(QRectF(QPointF(0, 0), place), model, options);
  const double widthM = place.width() / scale;
  // The legend takes its height from every page. The lower limit of 1 m keeps the divisor below
  // positive even if the legend fills the page.
  const double heightM = std::max(1.0, (place.height() - layout.LegendArea().height()) / scale);
  const FloorRect& b = model.bounds;
  std::vector<double> walking;
  for (const MapAisle& aisle : model.aisles)
    walking.push_back(aisle.outline.walkingZ);
  std::sort(walking.begin(), walking.end());
  // Walking lines at 2, 6 and 10 give cuts at zMin, 4, 8 and just past zMax. The small addition
  // matters because HoldsAStop leaves out a part's upper edge, and a stop exactly on zMax would
  // otherwise belong to no part.
  std::vector<double> cuts = {b.zMin};
  for (std::size_t i = 1; i < walking.size(); ++i)
    cuts.push_back((walking[i - 1] + walking[i]) / 2);
  cuts.push_back(b.zMax + 1e-6);
  std::vector<std::pair<double, double>> bands;
  double bandStart = cuts.front();
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    const bool last = i + 1 == cuts.size();
    // The band grows while the next cut still fits. With cuts 0, 4, 8, 12 and a height of 9, the
    // cut at 4 is passed over, since 8 fits; the band closes at 8, since 12 does not; the last
    // band is 8 to 12.
    if (!last && cuts[i + 1] - bandStart <= heightM)
      continue;
    // A band taller than the page (the floor below the last aisle, where the start is) is cut
    // into equal pieces that fit it.
    const int pieces = std::max(1, static_cast<int>(std::ceil((cuts[i] - bandStart) / heightM)));
    for (int k = 0; k < pieces; ++k)
      bands.emplace_back(bandStart + (cuts[i] - bandStart) * k / pieces,
                         bandStart + (cuts[i] - bandStart) * (k + 1) / pieces);
    bandStart = cuts[i];
  }
  const double totalX = b.xMax - b.xMin;
  // The tiny subtraction keeps a rounding error from adding a page: a ratio a hair over 2 still
  // gives two pieces.
  const int pieces = std::max(1, static_cast<int>(std::ceil(totalX / widthM - 1e-9)));
  std::vector<FloorRect> parts;
  for (auto band = bands.rbegin(); band != bands.rend(); ++band) {  // from the far rows down
    for (int k = 0; k < pieces; ++k) {
      const double x0 = b.xMin + totalX * k / pieces;
      const double x1 = k + 1 == pieces ? b.xMax + 1e-6 : b.xMin + totalX * (k + 1) / pieces;
      parts.push_back({band->first, band->second, x0, x1});
    }
  }
  return parts;
}

// A stop counts where its number is drawn, at the label's centre, and at its own point when it has
// no label. Lower edges belong to the part and upper edges do not, so a stop on a cut falls into
// one part, not two.
bool HoldsAStop(const RouteMapModel& model, const RouteMapOptions& options, const FloorRect& part) {
  const MapWalk& walk = NumbersShortest(model, options) ? *model.shortest : model.route;
  return std::any_of(walk.stops.begin(), walk.stops.end(), [&part](const MapStop& stop) {
    const FloorPoint c = stop.label ? stop.label->centre : stop.point;
    return c.z >= part.zMin && c.z < part.zMax && c.x >= part.xMin && c.x < part.xMax;
  });
}

PaperMaps PlanPaperMaps(const ModelMaker& make, const RouteMapOptions& walk) {
  const RouteMapOptions options = PaperOptions(walk);
  PaperMaps maps;
  // This model is kept even when it leaves numbers out, since it then becomes the overview on the
  // first page.
  RouteMapModel first = FitTexts(make, options, FirstPageMapPlacePt());
  if (NumbersLeftOut(first, options) == 0) {
    maps.firstPage = {std::make_shared<const RouteMapModel>(std::move(first)), options};
    return maps;
  }
  RouteMapModel whole = FitTexts(make, options, MapPagePlacePt());
  if (NumbersLeftOut(whole, options) == 0) {
    maps.firstPage = Overview(std::move(first), options, "Čísla zastávek: mapa " + PagesText(1));
    maps.pages.push_back({std::make_shared<const RouteMapModel>(std::move(whole)), options});
    return maps;
  }
  // Larger scales until every number finds its place.
  double scale = PtPerMetre(whole, options, MapPagePlacePt());
  RouteMapModel fine = std::move(whole);
  // Where no scale places them all (more addresses at one place than it has room beside it), the
  // growth stops once it no longer helps, and the legend counts the numbers left out.
  int leftOut = NumbersLeftOut(fine, options);
  // A larger assumed scale makes the smallest texts shorter in metres, so more numbers find room
  // beside their stops. Sixteen steps of 15 percent reach about 9.4 times the starting scale;
  // three steps in a row without a gain end the search sooner.
  double tried = scale;
  for (int round = 0, stale = 0; round < 16 && leftOut > 0 && stale < 3; ++round) {
    tried *= 1.15;
    RouteMapModel finer = make(kPaperTextPt * 1.01 / tried, kPaperNumberPt * 1.01 / tried);
    const int finerLeftOut = NumbersLeftOut(finer, options);
    stale = finerLeftOut < leftOut ? 0 : stale + 1;
    if (finerLeftOut < leftOut) {  // the best found is kept
      fine = std::move(finer);
      scale = tried;
      leftOut = finerLeftOut;
    }
  }
  std::vector<FloorRect> parts;
  // Parts without a stop get no page. They are dropped before the numbering, so the numbers of the
  // remaining ones run without a gap.
  for (const FloorRect& part : PartsOf(fine, options, scale)) {
    if (HoldsAStop(fine, options, part))
      parts.push_back(part);
  }
  // All cut-out pages share this one model and differ only in window and outline. PartsOf and
  // HoldsAStop have to be done with `fine` before it is moved from.
  const auto model = std::make_shared<const RouteMapModel>(std::move(fine));
  RouteMapOptions overview = options;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string name = FormatInt(static_cast<long long>(i) + 1);
    // The same number marks the part on the overview and heads its own page, which lets the reader
    // find one from the other.
    overview.outlines.emplace_back(parts[i], name);
    RouteMapOptions part = options;
    part.window = parts[i];
    part.outlines.emplace_back(
        parts[i], "Výřez " + name + " z " + FormatInt(static_cast<long long>(parts.size())));
    maps.pages.push_back({model, part});
  }
  maps.firstPage =
      Overview(std::move(first), overview,
               "Čísla zastávek: výřezy 1 až " + FormatInt(static_cast<long long>(parts.size())) +
                   " " + PagesText(parts.size()));
  return maps;
}

}  // namespace

PickerPrintOptions PickerList::PrintOptions() const {
  PickerPrintOptions options;
  options.paintMap = PainterOf(maps.firstPage);
  options.barcodes = barcodes;
  // The order of the pages must be kept: the overview's legend and the numbers of the parts refer
  // to it.
  for (const PaperMap& page : maps.pages)
    options.mapPages.push_back(PainterOf(page));
  return options;
}

// Lines are put in the order of the shortest path when the walk has one; otherwise they keep the
// planner's own order.
TSeznamd PickerLinesOf(const TPlanner& planner, const PickerWalk& walk) {
  if (walk.shortest != nullptr)
    return LinesInPathOrder(planner.BatchLines(), *walk.shortest);
  return planner.BatchLines();
}

PickerList AssemblePickerList(const TPlanner& planner, const PickerWalk& walk,
                              const PickerListSource& source) {
  const TSeznamd lines = PickerLinesOf(planner, walk);
  // Which lines count as served must come from the same walk that ordered them, or rows would land
  // in the wrong part of the sheet.
  const ServedPosition served =
      walk.shortest != nullptr ? ServedBy(*walk.shortest) : ServedOnPlannedRoute(lines);
  PickerList list;
  list.sheet = PickerSheetOf(lines, FactsOf(planner, walk, source), served, source.notes);
  RouteMapSource mapSource;
  mapSource.workbook = source.workbook;
  mapSource.effortMin = source.effortMin;
  mapSource.shortest = walk.shortest;
  // The paper shows the walk it follows and that walk's numbers only.
  RouteMapOptions options;
  options.showShortest = walk.shortest != nullptr;
  options.showRoute = walk.shortest == nullptr;
  options.numberShortest = walk.shortest != nullptr;
  // Called again for every size tried, so each call works on its own copy of mapSource. The
  // captures are references, which holds because PlanPaperMaps uses the maker only during its
  // call.
  const ModelMaker make = [&](double minTextM, double minNumberM) {
    RouteMapSource sized = mapSource;
    sized.minTextHeightM = minTextM;
    sized.minNumberHeightM = minNumberM;
    return BuildRouteMapModel(planner.Map(), planner.BatchLines(), source.route, sized);
  };
  list.maps = PlanPaperMaps(make, options);
  list.barcodes = source.barcodes;
  return list;
}

GridView PrintedListView(const PickerSheet& sheet) {
  GridView view;
  view.name = "Tisk";
  view.headers = {"ZAST.", "UMÍSTĚNÍ", "OBJEDNÁVKA", "KÓD PNC",
                  "NÁZEV", "POČET",    "POZOR",      "ODEBRÁNO"};
  view.columnTypes = {NumberCell(), kTextCell,    kTextCell, kTextCell,
                      kTextCell,    NumberCell(), kTextCell, kTextCell};
  // Rows off the route follow those on it without a separator. The cells must keep the order of
  // the eight headers and column types above.
  for (const std::vector<PickerRow>* part : {&sheet.rows, &sheet.offRoute}) {
    for (const PickerRow& row : *part) {
      view.rows.push_back({row.stop, row.adresa, row.objednavka, row.pnc, row.popis, row.kusu,
                           row.flag.empty() ? "" : "! " + row.flag, ""});
    }
  }
  // A sheet without rows still gets one empty record of full width, as a GridView must always have
  // a record row.
  if (view.rows.empty())
    view.rows.emplace_back(view.headers.size());
  return view;
}

std::string PickerListPdfOf(const PickerList& list) {
  return PickerListPdf(list.sheet, list.PrintOptions());
}

}  // namespace trasor
