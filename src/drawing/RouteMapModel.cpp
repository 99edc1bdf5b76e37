#include "drawing/RouteMapModel.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "data/CompilerWorkarounds.h"
#include "data/NumberText.h"
#include "drawing/LabelPlacer.h"
#include "floor/FloorLegs.h"
#include "shortest/ShortestGap.h"
#include "text/Utf8Text.h"

namespace trasor {

namespace {

constexpr char kStartPosition[] = "08-07-01c";
// Advance of a digit or letter of DejaVu Sans (the system font the picture is tested with) per
// em; a little generous, so that boxes rather overlap less than they look.
constexpr double kEmPerCharacter = 0.64;
constexpr double kRackLabelHeightM = 0.95;
constexpr double kRackLabelInsetM = 1.2;  // from the ends of an aisle row
constexpr double kAisleLabelHeightM = 1.4;
constexpr double kStartLabelHeightM = 1.2;
constexpr double kWarningLabelHeightM = 0.8;
constexpr double kLabelGapM = 0.12;         // between a label and its place
constexpr double kLabelSpacingEm = 0.35;    // between neighbouring labels
constexpr double kMarginM = 1.5;            // around everything drawn
constexpr std::size_t kWarningsNamed = 12;  // addresses the legend lists before "…"

using LinesByAddress = std::unordered_map<std::string, std::vector<StopLine>>;

double TextWidthM(const std::string& text, double heightM) {
  return static_cast<double>(CodePointCount(text)) * kEmPerCharacter * heightM;
}

MapLabel Label(std::string text, FloorPoint centre, double heightM) {
  MapLabel label;
  label.widthM = TextWidthM(text, heightM);
  label.text = std::move(text);
  label.centre = centre;
  label.heightM = heightM;
  label.place = centre;
  return label;
}

std::string TwoDigitRow(int row) {
  std::string text = FormatInt(row);
  TRASOR_GCC12_FALSE_RESTRICT_BEGIN
  return text.size() < 2 ? "0" + text : text;
  TRASOR_GCC12_FALSE_RESTRICT_END
}

// Where a label may stand beside its place, best first: behind the rack face (the rack's body
// holds no walk), then further along the row on either side, which a thin line then joins to the
// place.
std::vector<FloorPoint> LabelCandidates(FloorPoint place, FloorPoint intoRack, double heightM,
                                        double widthM) {
  std::vector<FloorPoint> candidates;
  if (intoRack.z != 0) {
    const FloorPoint behind{place.z + intoRack.z * (heightM / 2 + kLabelGapM), place.x};
    candidates.push_back(behind);
    for (int k = 1; k <= 3; ++k) {
      const double shift = k * (widthM + kLabelGapM);
      candidates.push_back({behind.z, behind.x + shift});
      candidates.push_back({behind.z, behind.x - shift});
    }
  } else if (intoRack.x != 0) {
    const FloorPoint behind{place.z, place.x + intoRack.x * (widthM / 2 + kLabelGapM)};
    candidates.push_back(behind);
    for (int k = 1; k <= 3; ++k) {
      const double shift = k * (heightM + kLabelGapM);
      candidates.push_back({behind.z + shift, behind.x});
      candidates.push_back({behind.z - shift, behind.x});
    }
  } else {
    candidates.push_back({place.z, place.x + widthM / 2 + kLabelGapM});
    candidates.push_back({place.z, place.x - widthM / 2 - kLabelGapM});
    candidates.push_back({place.z + heightM / 2 + kLabelGapM, place.x});
    candidates.push_back({place.z - heightM / 2 - kLabelGapM, place.x});
  }
  return candidates;
}

// `paddingM` widens the box on both sides (a label drawn on a filled badge).
std::optional<MapLabel> PlaceLabel(LabelPlacer& placer, const std::string& text,
                                   const FloorPlace& place, double heightM, double paddingM = 0) {
  const double widthM = TextWidthM(text, heightM) + 2 * paddingM;
  // Kept apart by a blank, so that neighbouring numbers do not read as one.
  const double spacedM = widthM + kLabelSpacingEm * heightM;
  const std::vector<FloorPoint> candidates =
      LabelCandidates(place.point, place.intoRack, heightM, spacedM);
  const std::optional<FloorPoint> centre = placer.Place(candidates, heightM, spacedM);
  if (!centre)
    return std::nullopt;
  MapLabel label = Label(text, *centre, heightM);
  label.widthM = widthM;
  label.place = place.point;
  label.aside = !(*centre == candidates.front());
  return label;
}

LinesByAddress LinesAtPositions(const TSeznamd& lines) {
  LinesByAddress byAddress;
  for (const TData& line : lines.Lines())
    byAddress[line.Adresa].push_back({TerminalSafe(line.Objednavka), TerminalSafe(line.Kusu)});
  return byAddress;
}

// One place that a walk passes: its address, and its number when it serves a batch position.
struct WalkStep {
  std::string address;
  int number = 0;  // 0: an end node or a place only passed
};

MapWalk WalkThrough(const FloorGeometry& floor, const std::vector<WalkStep>& steps,
                    const LinesByAddress& linesAt) {
  MapWalk walk;
  std::optional<FloorPlace> previous;
  for (const WalkStep& step : steps) {
    const std::optional<FloorPlace> place = floor.PlaceOf(step.address);
    if (!place)
      continue;  // no route node lies outside rack rows 01 to 22
    if (previous)
      AppendLeg(*previous, *place, walk.line);
    else
      walk.line.push_back(place->point);
    MapStop stop;
    stop.address = TerminalSafe(step.address);
    stop.point = place->point;
    stop.number = step.number;
    stop.vertex = walk.line.size() - 1;
    if (const auto found = linesAt.find(step.address); found != linesAt.end())
      stop.lines = found->second;
    if (step.number > 0)
      walk.stops.push_back(std::move(stop));
    else if (step.address != kStartPosition)
      walk.marks.push_back(std::move(stop));
    previous = place;
  }
  walk.drawnLengthM = PolylineLengthM(walk.line);
  return walk;
}

std::vector<WalkStep> RouteSteps(const RouteResult& route, const TSeznamd& lines) {
  std::vector<WalkStep> steps;
  std::unordered_set<std::string> batch;
  for (const TData& line : lines.Lines())
    batch.insert(line.Adresa);
  for (std::size_t p = 0; p < route.route.size(); ++p) {
    const std::string& address = route.route[p].Pozice;
    steps.push_back({address, batch.count(address) != 0 ? static_cast<int>(p + 1) : 0});
  }
  return steps;
}

std::vector<WalkStep> ShortestSteps(const ShortestPath& path) {
  std::vector<WalkStep> steps;
  int served = 0;
  for (const ShortestStop& stop : path.stops)
    steps.push_back({stop.pozice, stop.batchPosition ? ++served : 0});
  return steps;
}

// The shortest route's numbers stand on badges (`badge`), so that they do not read as POŘADÍ.
void NumberStops(MapWalk& walk, const FloorGeometry& floor, LabelPlacer& placer, bool badge) {
  const double heightM = NumberHeightForM(walk.stops.size());
  for (MapStop& stop : walk.stops) {
    const std::optional<FloorPlace> place = floor.PlaceOf(stop.address);
    stop.label =
        PlaceLabel(placer, FormatInt(stop.number), *place, heightM, badge ? 0.2 * heightM : 0);
    if (!stop.label)
      ++walk.numbersLeftOut;
  }
}

// The row's number inside its outline: at both ends of an aisle row, a little in from them, where
// the walks between the aisles run; at the middle of a narrow cross row. A row off the map says
// so beside its number, outside a narrow cross row on the side away from the floor.
std::vector<MapLabel> RackRowLabels(const RackRowOutline& outline, const FloorRect& floorBounds) {
  std::vector<MapLabel> labels;
  const FloorRect& r = outline.outline;
  const std::string number = TwoDigitRow(outline.row);
  const double h = kRackLabelHeightM;
  const double w = TextWidthM(number, h);
  const double zMiddle = (r.zMin + r.zMax) / 2;
  const double xMiddle = (r.xMin + r.xMax) / 2;
  const std::string offMap = "mimo mapu";
  if (outline.alongX) {
    labels.push_back(Label(number, {zMiddle, r.xMin + kRackLabelInsetM + w / 2}, h));
    labels.push_back(Label(number, {zMiddle, r.xMax - kRackLabelInsetM - w / 2}, h));
    if (!outline.inMap)
      labels.push_back(Label(offMap, {zMiddle, xMiddle}, h));
    return labels;
  }
  labels.push_back(Label(number, {zMiddle, xMiddle}, h));
  if (!outline.inMap) {
    const double wText = TextWidthM(offMap, h);
    const bool farSide = xMiddle > (floorBounds.xMin + floorBounds.xMax) / 2;
    const double x = farSide ? r.xMax + 0.3 + wText / 2 : r.xMin - 0.3 - wText / 2;
    labels.push_back(Label(offMap, {zMiddle, x}, h));
  }
  return labels;
}

// The floor's outlines and their labels, whose boxes the stops' numbers then keep clear of.
void LayOutFloor(RouteMapModel& model, const FloorGeometry& floor, LabelPlacer& placer) {
  const double xRight = floor.Bounds().xMax;
  for (const RackRowOutline& outline : floor.RackRows()) {
    MapRackRow rack{outline, RackRowLabels(outline, floor.Bounds())};
    for (const MapLabel& label : rack.labels)
      placer.Reserve(LabelPlacer::BoxAt(label.centre, label.heightM, label.widthM));
    model.rackRows.push_back(std::move(rack));
  }
  // The aisles' names stand in a column right of the floor, level with their walking lines.
  for (const AisleOutline& outline : floor.Aisles()) {
    MapAisle aisle;
    aisle.outline = outline;
    const std::string text = "Ulice " + FormatInt(outline.aisle);
    const double w = TextWidthM(text, kAisleLabelHeightM);
    aisle.label = Label(text, {outline.walkingZ, xRight + 0.8 + w / 2}, kAisleLabelHeightM);
    placer.Reserve(LabelPlacer::BoxAt(aisle.label.centre, aisle.label.heightM, aisle.label.widthM));
    model.aisles.push_back(std::move(aisle));
  }
  model.start = floor.Start();
  const double w = TextWidthM("Start", kStartLabelHeightM);
  model.startLabel = Label(
      "Start", {floor.Start().z - 0.9 - kStartLabelHeightM / 2, floor.Start().x + 0.4 + w / 2},
      kStartLabelHeightM);
  placer.Reserve(LabelPlacer::BoxAt(model.startLabel.centre, model.startLabel.heightM,
                                    model.startLabel.widthM));
}

FloorRect BoundsOf(const RouteMapModel& model, FloorRect bounds) {
  auto addLabel = [&bounds](const MapLabel& label) {
    bounds = bounds.United(LabelPlacer::BoxAt(label.centre, label.heightM, label.widthM));
  };
  for (const MapRackRow& rack : model.rackRows) {
    for (const MapLabel& label : rack.labels)
      addLabel(label);
  }
  for (const MapAisle& aisle : model.aisles)
    addLabel(aisle.label);
  addLabel(model.startLabel);
  for (const MapWarning& warning : model.warnings) {
    if (warning.label)
      addLabel(*warning.label);
    if (warning.point)
      bounds = bounds.United(*warning.point);
  }
  for (const MapStop& stop : model.route.stops) {
    if (stop.label)
      addLabel(*stop.label);
  }
  if (model.shortest) {
    for (const MapStop& stop : model.shortest->stops) {
      if (stop.label)
        addLabel(*stop.label);
    }
  }
  return {bounds.zMin - kMarginM, bounds.zMax + kMarginM, bounds.xMin - kMarginM,
          bounds.xMax + kMarginM};
}

std::string Metres(float metres) {
  return FormatInt(static_cast<long long>(RoundHalfEven(static_cast<long double>(metres)))) + " m";
}

std::string FileNameOf(const std::string& workbook) {
  if (workbook.empty())
    return "–";
  return TerminalSafe(std::filesystem::path(workbook).filename().string());
}

std::string NamedAddresses(const std::vector<std::string>& addresses) {
  std::string text;
  for (std::size_t i = 0; i < addresses.size() && i < kWarningsNamed; ++i)
    text += (i == 0 ? "" : ", ") + TerminalSafe(addresses[i]);
  if (addresses.size() > kWarningsNamed)
    text += ", …";
  return text;
}

void WriteLegend(RouteMapModel& model, const TSeznamd& lines, const RouteResult* route,
                 const RouteMapSource& source, std::size_t positions,
                 const std::vector<std::string>& unplaced) {
  model.legend.push_back("Dávka: " + FileNameOf(source.workbook));
  if (route) {
    model.legend.push_back("Délka trasy: " + Metres(route->lengthM));
    model.legend.push_back("Náročnost dávky: " +
                           (source.effortMin ? FormatReal(*source.effortMin) + " min" : "–"));
  } else {
    model.legend.push_back("Trasa zatím nebyla spočítána: pozice dávky bez čáry trasy.");
  }
  model.legend.push_back("Počet pozic: " + FormatInt(static_cast<long long>(positions)) +
                         ", řádků: " + FormatInt(lines.Count()));
  if (model.route.numbersLeftOut > 0) {
    model.legend.push_back("Zastávky bez čísla (příliš hustě): " +
                           FormatInt(model.route.numbersLeftOut));
  }
  if (route && !route->notOnRoute.empty()) {
    model.legend.push_back("Mimo trasu (" +
                           FormatInt(static_cast<long long>(route->notOnRoute.size())) +
                           "): " + NamedAddresses(route->notOnRoute));
  }
  if (!route && !unplaced.empty()) {
    model.legend.push_back("Bez místa na mapě (" +
                           FormatInt(static_cast<long long>(unplaced.size())) +
                           "): " + NamedAddresses(unplaced));
  }
  if (source.shortest) {
    const ShortestPath& path = *source.shortest;
    model.shortestLegend =
        "Nejkratší trasa: " + FormatInt(path.lengthM) + " m (" + QualityText(path) + ")";
    if (route) {
      const long long planned =
          static_cast<long long>(RoundHalfEven(static_cast<long double>(route->lengthM)));
      model.shortestLegend += ", rozdíl " + FormatInt(planned - path.lengthM) + " m";
    }
  }
}

}  // namespace

double NumberHeightForM(std::size_t numberedStops) {
  if (numberedStops <= 100)
    return 1.0;
  if (numberedStops <= 300)
    return 0.8;
  if (numberedStops <= 1000)
    return 0.65;
  return 0.5;
}

RouteMapModel BuildRouteMapModel(const TSeznamm& map, const TSeznamd& lines,
                                 const RouteResult* route, const RouteMapSource& source) {
  const FloorGeometry floor(map);
  const LinesByAddress linesAt = LinesAtPositions(lines);
  const std::vector<std::string> positions = DistinctPositions(lines);
  RouteMapModel model;
  LabelPlacer placer;
  LayOutFloor(model, floor, placer);

  std::vector<std::string> unplaced;
  model.routeComputed = route != nullptr;
  if (route) {
    model.route = WalkThrough(floor, RouteSteps(*route, lines), linesAt);
    model.route.lengthM = route->lengthM;
    // The warnings are few and matter most: their addresses are placed first.
    for (const std::string& address : route->notOnRoute) {
      MapWarning warning;
      warning.address = TerminalSafe(address);
      if (const auto found = linesAt.find(address); found != linesAt.end())
        warning.lines = found->second;
      if (const std::optional<FloorPlace> place = floor.PlaceOf(address)) {
        warning.point = place->point;
        warning.label = PlaceLabel(placer, warning.address, *place, kWarningLabelHeightM);
      }
      model.warnings.push_back(std::move(warning));
    }
    NumberStops(model.route, floor, placer, false);
  } else {
    for (const std::string& address : positions) {
      const std::optional<FloorPlace> place = floor.PlaceOf(address);
      if (!place) {
        unplaced.push_back(address);
        continue;
      }
      MapStop stop;
      stop.address = TerminalSafe(address);
      stop.point = place->point;
      if (const auto found = linesAt.find(address); found != linesAt.end())
        stop.lines = found->second;
      model.positions.push_back(std::move(stop));
    }
  }
  if (source.shortest) {
    model.shortest = WalkThrough(floor, ShortestSteps(*source.shortest), linesAt);
    model.shortest->lengthM = source.shortest->lengthExactM;
    NumberStops(*model.shortest, floor, placer, true);
  }
  model.numberHeightM = NumberHeightForM(route ? model.route.stops.size() : model.positions.size());
  model.stopRadiusM = 0.36 * model.numberHeightM;
  WriteLegend(model, lines, route, source, positions.size(), unplaced);
  model.bounds = BoundsOf(model, floor.Bounds().United(floor.Start()));
  return model;
}

RouteMapModel BuildRouteMapModel(const TPlanner& planner, const RouteMapSource& source) {
  const std::optional<RouteResult>& route = planner.LastRoute();
  return BuildRouteMapModel(planner.Map(), planner.BatchLines(), route ? &*route : nullptr, source);
}

std::string StopToolTip(const MapStop& stop, bool shortest) {
  std::string text = stop.address;
  if (stop.number > 0)
    text += shortest ? " – nejkratší trasa " + FormatInt(stop.number)
                     : " – POŘADÍ " + FormatInt(stop.number);
  for (const StopLine& line : stop.lines)
    text += "\nObjednávka " + line.order + ": " + line.pieces + " ks";
  return text;
}

std::string WarningToolTip(const MapWarning& warning) {
  std::string text = warning.address + " – mimo trasu";
  for (const StopLine& line : warning.lines)
    text += "\nObjednávka " + line.order + ": " + line.pieces + " ks";
  return text;
}

}  // namespace trasor
