#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/uData.h"
#include "floor/FloorGeometry.h"
#include "floor/FloorPoint.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestRoute.h"
#include "warehouse/uMapa.h"

namespace trasor {

// Everything the route map shows, worked out before anything is painted, in floor metres: the
// painter only draws it, and tests read it without pixels.

// A text on the floor, its box centred on `centre`.
struct MapLabel {
  std::string text;
  FloorPoint centre;
  double heightM = 0;  // the font's em, along z
  double widthM = 0;   // along x
  // The label stands aside from its place (which a thin line then joins it to).
  bool aside = false;
  FloorPoint place;
};

// One order line at a stop, for the tooltip.
struct StopLine {
  std::string order;
  std::string pieces;  // as the batch line has them
};

// A place on a drawn walk.
struct MapStop {
  std::string address;  // as the route has it (terminal-safe)
  FloorPoint point;
  // The stop's number along this walk: its batch positions 1, 2, 3 … in the order it serves
  // them, as the printed list's ZAST. numbers them; 0 for an end node or a place only passed.
  int stop = 0;
  // POŘADÍ, the place of the position in the planner's route as the batch lines' Poradi numbers
  // it; 0 for an end node, a position before any route, or one the route does not reach.
  int number = 0;
  std::size_t vertex = 0;         // the vertex of the walk's line at which it reaches the place
  std::optional<MapLabel> label;  // `stop`, unless left out where it would cover another
  std::vector<StopLine> lines;    // the batch lines at this position
};

// One walk through the warehouse, from the start.
struct MapWalk {
  std::vector<FloorPoint> line;  // from the start, through the stops in their order
  std::vector<MapStop> stops;    // the batch positions it serves, in walking order
  std::vector<MapStop> marks;    // aisle end nodes and places it only passes: no numbers
  double drawnLengthM = 0;       // metres along `line`
  float lengthM = 0;             // as the distances price the walk
  int numbersLeftOut = 0;
};

// A batch position that no route reaches; `point` is empty when the address has no place on the
// floor (a rack row outside 01 to 22, or fields that are no numbers).
struct MapWarning {
  std::string address;
  std::optional<FloorPoint> point;
  std::optional<MapLabel> label;
  std::vector<StopLine> lines;
};

struct MapRackRow {
  RackRowOutline outline;
  std::vector<MapLabel> labels;  // its number at both ends ("mimo mapu" beside it off the map)
};

struct MapAisle {
  AisleOutline outline;
  MapLabel label;  // "Ulice 1" .. "Ulice 7"
};

struct RouteMapModel {
  std::vector<MapRackRow> rackRows;
  std::vector<MapAisle> aisles;
  FloorPoint start;
  MapLabel startLabel;
  // What the map shows: the aisles and cross rows that the walks and the batch positions use, the
  // start, a margin, and every label; the rest of the floor is left out.
  FloorRect bounds;

  bool routeComputed = false;
  MapWalk route;                    // empty before a route exists
  std::vector<MapStop> positions;   // before a route: the batch positions, without numbers
  std::optional<MapWalk> shortest;  // "Nejkratší trasa", when one was given
  std::vector<MapWarning> warnings;

  // The legend's facts, in order: workbook, route length, effort, positions and lines, notes.
  std::vector<std::string> legend;
  // The shortest route's length and the gap, shown when the shortest route is drawn.
  std::string shortestLegend;

  // Sizes chosen for the batch's density, metres.
  double stopRadiusM = 0;
  double numberHeightM = 0;
};

// What the map shows besides the planner's lists.
struct RouteMapSource {
  std::string workbook;            // path or name of the batch workbook; the legend names the file
  std::optional<float> effortMin;  // the batch effort, once worked out
  const ShortestPath* shortest = nullptr;  // drawn beside the planned route when given
  // The smallest text and the stops' numbers this high, metres, in place of the sizes the
  // density gives (0). Paper sets them from the scale it prints at, so that a text keeps its size
  // in points whatever the batch.
  double minTextHeightM = 0;
  double minNumberHeightM = 0;
};

// The map of the batch `lines` with the route `route` (null before a route exists).
RouteMapModel BuildRouteMapModel(const TSeznamm& map, const TSeznamd& lines,
                                 const RouteResult* route, const RouteMapSource& source);

// The map of the planner's batch with the route its last route command laid out.
RouteMapModel BuildRouteMapModel(const TPlanner& planner, const RouteMapSource& source);

// Number sizes by the count of numbered stops: up to 100 stops 1,0 m, up to 300 0,8 m, up to
// 1000 0,65 m, beyond 0,5 m; the stop mark's radius follows the number.
double NumberHeightForM(std::size_t numberedStops);

// The text of a stop's tooltip: address, POŘADÍ, and each order with its pieces.
std::string StopToolTip(const MapStop& stop, bool shortest);
std::string WarningToolTip(const MapWarning& warning);

}  // namespace trasor
