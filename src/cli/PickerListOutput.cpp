/*
 * Turns a planned run into the bytes of the printed picker list. WalkOf first settles which path
 * orders the lines; that choice then drives the facts in the header, the map and the numbering, so
 * all of them describe the same walk. Without a walk nothing is painted and the result is empty.
 */
#include "cli/PickerListOutput.h"

#include <QPainter>
#include <memory>

#include "app/ShortestRouteView.h"
#include "drawing/RouteMapModel.h"
#include "drawing/RouteMapPainter.h"
#include "print/PickerListPdf.h"
#include "print/PickerSheet.h"

namespace trasor::cli {
namespace {

// `shortest` points into the PlanRun and doubles as the switch between the two cases: null means
// the planned route. The run must therefore outlive the Walk.
struct Walk {
  TSeznamd lines;                          // in the order of the walk
  const ShortestPath* shortest = nullptr;  // the path that orders them, when it is not the route
  std::string name;
};

std::optional<Walk> WalkOf(const CliOptions& options, const TPlanner& planner, const PlanRun& run) {
  // Checked before the order, so even a list by the shortest path needs a ready route.
  if (planner.RouteReady() != 1)
    return std::nullopt;
  if (options.pickerOrder == PickerOrder::Route)
    return Walk{planner.BatchLines(), nullptr, kPlannedRouteName};
  if (!run.shortest)
    return std::nullopt;
  const ShortestPath& path = options.roundTrip ? run.shortest->roundTrip : run.shortest->open;
  // The planner's batch lines are put in the order of the chosen path, and the address of that
  // path goes along for its length, effort and map.
  return Walk{LinesInPathOrder(planner.BatchLines(), path), &path,
              options.roundTrip ? kShortestRoundTripName : kShortestOpenName};
}

// Length and effort must come from the same walk as the lines: from the shortest path when it
// orders them, otherwise the length from the planner and the effort from the run.
PickerFacts FactsOf(const Walk& walk, const TPlanner& planner, const PlanRun& run) {
  PickerFacts facts;
  facts.workbook = run.workbook;
  facts.printedAt = PrintedAtNow();
  facts.routeName = walk.name;
  facts.params = run.params;
  if (walk.shortest != nullptr) {
    facts.routeLengthM = walk.shortest->lengthM;
    facts.effortMin = walk.shortest->effortMin;
  } else {
    facts.routeLengthM = planner.RouteLength();
    facts.effortMin = run.effortMin;
  }
  return facts;
}

}  // namespace

std::string PickerListPdfOf(const CliOptions& options, const TPlanner& planner,
                            const PlanRun& run) {
  // Stays alive to the end of the function, since the lines, the facts and the map source below
  // all read it.
  const std::optional<Walk> walk = WalkOf(options, planner, run);
  if (!walk)
    return {};
  RouteMapSource source;
  source.workbook = run.workbook;
  source.effortMin = run.effortMin;
  source.shortest = walk->shortest;
  // The map shows the walk the list follows: the route, and the shortest path beside it when
  // that orders the list.
  const auto model = std::make_shared<const RouteMapModel>(BuildRouteMapModel(
      planner.Map(), planner.BatchLines(), run.route ? &*run.route : nullptr, source));
  // True only when a shortest path orders the list, so the map options match the source filled
  // above.
  const RouteMapOptions mapOptions{walk->shortest != nullptr};
  PickerPrintOptions print;
  // The callback holds its own share of the model, so the model lives as long as any copy of the
  // callback, whenever the PDF code paints.
  print.paintMap = [model, mapOptions](QPainter& painter, const QRectF& place) {
    PaintRouteMap(painter, place, *model, mapOptions);
  };
  // A list in shortest order is numbered along that walk; a list in route order carries the
  // route's places.
  const PickerNumbers numbers =
      walk->shortest != nullptr ? PickerNumbers::WalkOrder : PickerNumbers::RoutePlaces;
  return PickerListPdf(PickerSheetOf(walk->lines, FactsOf(*walk, planner, run), numbers), print);
}

}  // namespace trasor::cli
