#include "app/PickerList.h"

#include <unordered_set>

#include "app/ShortestRouteView.h"
#include "print/PickerListPdf.h"

namespace trasor {
namespace {

ServedPosition ServedBy(const ShortestPath& path) {
  auto served = std::make_shared<std::unordered_set<std::string>>();
  for (const ShortestStop& stop : path.stops) {
    if (stop.batchPosition)
      served->insert(stop.pozice);
  }
  return [served](const std::string& address) { return served->count(address) != 0; };
}

PickerFacts FactsOf(const TPlanner& planner, const PickerWalk& walk,
                    const PickerListSource& source) {
  PickerFacts facts;
  facts.workbook = source.workbook;
  facts.printedAt = source.printedAt.empty() ? PrintedAtNow() : source.printedAt;
  facts.params = source.params;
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

PickerPrintOptions PickerList::PrintOptions() const {
  PickerPrintOptions options;
  options.paintMap = [model = map, mapOptions = mapOptions](QPainter& painter,
                                                            const QRectF& place) {
    PaintRouteMap(painter, place, *model, mapOptions);
  };
  return options;
}

TSeznamd PickerLinesOf(const TPlanner& planner, const PickerWalk& walk) {
  if (walk.shortest != nullptr)
    return LinesInPathOrder(planner.BatchLines(), *walk.shortest);
  return planner.BatchLines();
}

PickerList AssemblePickerList(const TPlanner& planner, const PickerWalk& walk,
                              const PickerListSource& source) {
  const TSeznamd lines = PickerLinesOf(planner, walk);
  const ServedPosition served =
      walk.shortest != nullptr ? ServedBy(*walk.shortest) : ServedOnPlannedRoute(lines);
  PickerList list;
  list.sheet = PickerSheetOf(lines, FactsOf(planner, walk, source), served, source.notes);
  RouteMapSource mapSource;
  mapSource.workbook = source.workbook;
  mapSource.effortMin = source.effortMin;
  mapSource.shortest = walk.shortest;
  list.map = std::make_shared<const RouteMapModel>(
      BuildRouteMapModel(planner.Map(), planner.BatchLines(), source.route, mapSource));
  // The paper shows the walk it follows and that walk's numbers only.
  list.mapOptions.showShortest = walk.shortest != nullptr;
  list.mapOptions.showRoute = walk.shortest == nullptr;
  list.mapOptions.numberShortest = walk.shortest != nullptr;
  return list;
}

std::string PickerListPdfOf(const PickerList& list) {
  return PickerListPdf(list.sheet, list.PrintOptions());
}

}  // namespace trasor
