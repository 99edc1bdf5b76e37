#include "drawing/RouteMapModel.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "data/CompilerWorkarounds.h"
#include "data/NoneMarker.h"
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
constexpr double kCropMarginM = 2.0;        // of floor beyond what the map must show

// The label heights of one map, metres.
struct TextSizes {
  double rack = kRackLabelHeightM;
  double aisle = kAisleLabelHeightM;
  double start = kStartLabelHeightM;
  double warning = kWarningLabelHeightM;
  double minNumber = 0;

  // Paper gives its sizes outright: the smallest text at the size it asks for, the names of the
  // aisles and the start a little larger, as on the screen.
  explicit TextSizes(const RouteMapSource& source) {
    if (source.minTextHeightM > 0) {
      rack = warning = source.minTextHeightM;
      start = 1.2 * source.minTextHeightM;
      aisle = 1.3 * source.minTextHeightM;
    }
    minNumber = source.minNumberHeightM;
  }
};

bool Overlap(double aMin, double aMax, double bMin, double bMax) {
  return aMin <= bMax && bMin <= aMax;
}

bool Intersects(const FloorRect& a, const FloorRect& b) {
  return Overlap(a.zMin, a.zMax, b.zMin, b.zMax) && Overlap(a.xMin, a.xMax, b.xMin, b.xMax);
}

FloorRect Intersected(const FloorRect& a, const FloorRect& b) {
  return {std::max(a.zMin, b.zMin), std::min(a.zMax, b.zMax), std::max(a.xMin, b.xMin),
          std::min(a.xMax, b.xMax)};
}

// The part of the floor the map shows: what it must show (the walks, the positions, the start),
// widened across to whole aisles (both rack rows that face it), and a margin.
FloorRect CropOf(const FloorGeometry& floor, const std::vector<FloorPoint>& shown) {
  FloorRect crop{floor.Start().z, floor.Start().z, floor.Start().x, floor.Start().x};
  for (const FloorPoint& p : shown)
    crop = crop.United(p);
  const FloorRect used = crop;
  for (const AisleOutline& aisle : floor.Aisles()) {
    if (Intersects(aisle.outline, used)) {
      for (const RackRowOutline& rack : floor.RackRows()) {
        if ((rack.row == aisle.rowA || rack.row == aisle.rowB) && rack.alongX)
          crop = crop.United(FloorRect{rack.outline.zMin, rack.outline.zMax, crop.xMin, crop.xMax});
      }
    }
  }
  const FloorRect whole = floor.Bounds().United(floor.Start());
  return Intersected({crop.zMin - kCropMarginM, crop.zMax + kCropMarginM, crop.xMin - kCropMarginM,
                      crop.xMax + kCropMarginM},
                     {whole.zMin - kCropMarginM, whole.zMax + kCropMarginM,
                      whole.xMin - kCropMarginM, whole.xMax + kCropMarginM});
}

using LinesByAddress = std::unordered_map<std::string, std::vector<StopLine>>;

// Counts characters, not bytes, so accented letters do not widen the box: "08" at 0.95 m is 2 ×
// 0.64 × 0.95 = 1.216 m wide.
double TextWidthM(const std::string& text, double heightM) {
  return static_cast<double>(CodePointCount(text)) * kEmPerCharacter * heightM;
}

MapLabel Label(std::string text, FloorPoint centre, double heightM) {
  MapLabel label;
  // Measured before the text is moved away in the next statement.
  label.widthM = TextWidthM(text, heightM);
  label.text = std::move(text);
  label.centre = centre;
  label.heightM = heightM;
  // A label counts as standing at its own place until PlaceLabel sets another one.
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
    // Several addresses share one place of the floor (slots above each other): where the
    // nearest candidates are taken, further ones along the row and a second line deeper in.
    for (int depth = 0; depth < 2; ++depth) {
      const FloorPoint behind{
          place.z + intoRack.z * (heightM / 2 + kLabelGapM + depth * (heightM + kLabelGapM)),
          place.x};
      candidates.push_back(behind);
      for (int k = 1; k <= 5; ++k) {
        const double shift = k * (widthM + kLabelGapM);
        candidates.push_back({behind.z, behind.x + shift});
        candidates.push_back({behind.z, behind.x - shift});
      }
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
  // Two widths are kept: widthM is what gets drawn, spacedM what gets reserved. "12" at height 1.0
  // without padding is 1.28 m wide and reserves 1.63 m.
  const double widthM = TextWidthM(text, heightM) + 2 * paddingM;
  // Kept apart by a blank, so that neighbouring numbers do not read as one.
  const double spacedM = widthM + kLabelSpacingEm * heightM;
  const std::vector<FloorPoint> candidates =
      LabelCandidates(place.point, place.intoRack, heightM, spacedM);
  const std::optional<FloorPoint> centre = placer.Place(candidates, heightM, spacedM);
  if (!centre)
    return std::nullopt;
  MapLabel label = Label(text, *centre, heightM);
  // Label measured the bare text and took the centre as the place; both are replaced by the padded
  // width and the real place.
  label.widthM = widthM;
  label.place = place.point;
  // Any candidate but the first stands away from its place. LabelCandidates returns at least four,
  // so front() exists.
  label.aside = !(*centre == candidates.front());
  return label;
}

LinesByAddress LinesAtPositions(const TSeznamd& lines) {
  LinesByAddress byAddress;
  // The key is the address as imported, while the texts to show are cleaned by TerminalSafe, so
  // lookups have to use the raw address. Lines are taken whatever their Test says.
  for (const TData& line : lines.Lines())
    byAddress[line.Adresa].push_back({TerminalSafe(line.Objednavka), TerminalSafe(line.Kusu)});
  return byAddress;
}

// One place that a walk passes: its address, whether it serves a batch position there, and the
// position's place on the planner's route.
struct WalkStep {
  std::string address;
  bool serves = false;  // false: an end node or a place only passed
  int poradi = 0;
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
    stop.number = step.poradi;
    stop.vertex = walk.line.size() - 1;
    if (const auto found = linesAt.find(step.address); found != linesAt.end())
      stop.lines = found->second;
    if (step.serves) {
      stop.stop = static_cast<int>(walk.stops.size()) + 1;
      walk.stops.push_back(std::move(stop));
    } else if (step.address != kStartPosition)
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
    const bool serves = batch.count(address) != 0;
    steps.push_back({address, serves, serves ? static_cast<int>(p + 1) : 0});
  }
  return steps;
}

std::vector<WalkStep> ShortestSteps(const ShortestPath& path, const TSeznamd& lines) {
  std::unordered_map<std::string, int> poradiOf;
  for (const TData& line : lines.Lines()) {
    if (line.Poradi != kNoneText) {
      try {
        poradiOf.emplace(line.Adresa, ParseInt(line.Poradi));
      } catch (const std::exception&) {
        // A place that is no number names no POŘADÍ; the stop keeps its own number.
      }
    }
  }
  std::vector<WalkStep> steps;
  std::unordered_set<std::string> served;
  for (const ShortestStop& stop : path.stops) {
    // A position is served once, where the walk first serves it.
    const bool serves = stop.batchPosition && served.insert(stop.pozice).second;
    const auto found = poradiOf.find(stop.pozice);
    steps.push_back({stop.pozice, serves, serves && found != poradiOf.end() ? found->second : 0});
  }
  return steps;
}

// The shortest route's numbers stand on badges (`badge`), so that they do not read as POŘADÍ.
void NumberStops(MapWalk& walk, const FloorGeometry& floor, LabelPlacer& placer, bool badge,
                 double minHeightM) {
  const double heightM = minHeightM > 0 ? minHeightM : NumberHeightForM(walk.stops.size());
  for (MapStop& stop : walk.stops) {
    const std::optional<FloorPlace> place = floor.PlaceOf(stop.address);
    stop.label =
        PlaceLabel(placer, FormatInt(stop.stop), *place, heightM, badge ? 0.2 * heightM : 0);
    if (!stop.label)
      ++walk.numbersLeftOut;
  }
}

// The row's number inside its outline: at both ends of an aisle row, a little in from them, where
// the walks between the aisles run; at the middle of a narrow cross row. A row off the map says
// so beside its number, outside a narrow cross row on the side away from the floor.
std::vector<MapLabel> RackRowLabels(const RackRowOutline& outline, const FloorRect& floorBounds,
                                    double h) {
  std::vector<MapLabel> labels;
  const FloorRect& r = outline.outline;
  const std::string number = TwoDigitRow(outline.row);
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
// Only what lies in `crop`, cut to it: the rows' numbers stand at the ends the map shows.
void LayOutFloor(RouteMapModel& model, const FloorGeometry& floor, LabelPlacer& placer,
                 const FloorRect& crop, const TextSizes& sizes) {
  const double xRight = std::min(floor.Bounds().xMax, crop.xMax);
  for (RackRowOutline outline : floor.RackRows()) {
    if (!Intersects(outline.outline, crop))
      continue;
    outline.outline = Intersected(outline.outline, crop);
    MapRackRow rack{outline, RackRowLabels(outline, floor.Bounds(), sizes.rack)};
    for (const MapLabel& label : rack.labels)
      placer.Reserve(LabelPlacer::BoxAt(label.centre, label.heightM, label.widthM));
    model.rackRows.push_back(std::move(rack));
  }
  // The aisles' names stand in a column right of the floor, level with their walking lines.
  for (const AisleOutline& outline : floor.Aisles()) {
    if (!Intersects(outline.outline, crop) || outline.walkingZ < crop.zMin ||
        outline.walkingZ > crop.zMax)
      continue;
    MapAisle aisle;
    aisle.outline = outline;
    aisle.outline.outline = Intersected(outline.outline, crop);
    const std::string text = "Ulice " + FormatInt(outline.aisle);
    const double w = TextWidthM(text, sizes.aisle);
    aisle.label = Label(text, {outline.walkingZ, xRight + 0.8 + w / 2}, sizes.aisle);
    placer.Reserve(LabelPlacer::BoxAt(aisle.label.centre, aisle.label.heightM, aisle.label.widthM));
    model.aisles.push_back(std::move(aisle));
  }
  model.start = floor.Start();
  const double w = TextWidthM("Start", sizes.start);
  model.startLabel =
      Label("Start", {floor.Start().z - 0.9 - sizes.start / 2, floor.Start().x + 0.4 + w / 2},
            sizes.start);
  placer.Reserve(LabelPlacer::BoxAt(model.startLabel.centre, model.startLabel.heightM,
                                    model.startLabel.widthM));
}

// `bounds` is a copy that comes in as the floor's box and grows with each label, so it can only be
// worked out once every label is placed. The margin is added last, once on each side.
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
    // A warning may lack both: the point when its address has no place on the floor, the label
    // when there was no room.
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
  // Twelve addresses are listed without an ellipsis; with fourteen, the first twelve are followed
  // by ", …".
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

// The limits are inclusive: 100 stops still get 1.0 m, 101 get 0.8 m. Smaller numbers need smaller
// boxes, so more of them find room on a crowded floor.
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
  const TextSizes sizes(source);
  model.routeComputed = route != nullptr;
  std::vector<FloorPoint> shown;
  if (route) {
    model.route = WalkThrough(floor, RouteSteps(*route, lines), linesAt);
    model.route.lengthM = route->lengthM;
    shown = model.route.line;
    for (const std::string& address : route->notOnRoute) {
      if (const std::optional<FloorPlace> place = floor.PlaceOf(address))
        shown.push_back(place->point);
    }
  } else {
    for (const std::string& address : positions) {
      if (const std::optional<FloorPlace> place = floor.PlaceOf(address))
        shown.push_back(place->point);
    }
  }
  if (source.shortest) {
    model.shortest = WalkThrough(floor, ShortestSteps(*source.shortest, lines), linesAt);
    model.shortest->lengthM = source.shortest->lengthExactM;
    shown.insert(shown.end(), model.shortest->line.begin(), model.shortest->line.end());
  }
  const FloorRect crop = CropOf(floor, shown);
  LabelPlacer placer;
  LayOutFloor(model, floor, placer, crop, sizes);

  std::vector<std::string> unplaced;
  if (route) {
    // The warnings are few and matter most: their addresses are placed first.
    for (const std::string& address : route->notOnRoute) {
      MapWarning warning;
      warning.address = TerminalSafe(address);
      if (const auto found = linesAt.find(address); found != linesAt.end())
        warning.lines = found->second;
      if (const std::optional<FloorPlace> place = floor.PlaceOf(address)) {
        warning.point = place->point;
        warning.label = PlaceLabel(placer, warning.address, *place, sizes.warning);
      }
      model.warnings.push_back(std::move(warning));
    }
    // Each walk's numbers keep clear of the floor and the warnings but not of the other walk's,
    // since a map shows one walk's numbers only (RouteMapOptions::numberShortest).
    LabelPlacer routePlacer = placer;
    NumberStops(model.route, floor, routePlacer, false, sizes.minNumber);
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
  if (model.shortest)
    NumberStops(*model.shortest, floor, placer, true, sizes.minNumber);
  model.numberHeightM = sizes.minNumber > 0 ? sizes.minNumber
                                            : NumberHeightForM(route ? model.route.stops.size()
                                                                     : model.positions.size());
  model.stopRadiusM = 0.36 * model.numberHeightM;
  WriteLegend(model, lines, route, source, positions.size(), unplaced);
  model.bounds = BoundsOf(model, crop);
  return model;
}

RouteMapModel BuildRouteMapModel(const TPlanner& planner, const RouteMapSource& source) {
  const std::optional<RouteResult>& route = planner.LastRoute();
  // A missing route becomes a null pointer, which selects the branch that shows positions only.
  // The pointer refers to the planner's own result and is used only during the call.
  return BuildRouteMapModel(planner.Map(), planner.BatchLines(), route ? &*route : nullptr, source);
}

std::string StopToolTip(const MapStop& stop, bool shortest) {
  std::string text = stop.address;
  if (stop.stop > 0) {
    text += shortest ? " – nejkratší trasa, zastávka " : " – zastávka ";
    text += FormatInt(stop.stop);
    if (stop.number > 0)
      text += " · POŘADÍ " + FormatInt(stop.number);
  }
  for (const StopLine& line : stop.lines)
    text += "\nObjednávka " + line.order + ": " + line.pieces + " ks";
  return text;
}

std::string WarningToolTip(const MapWarning& warning) {
  std::string text = warning.address + " – mimo trasu";
  // One line for each order line at the address, so an order that occurs twice there is listed
  // twice.
  for (const StopLine& line : warning.lines)
    text += "\nObjednávka " + line.order + ": " + line.pieces + " ks";
  return text;
}

}  // namespace trasor
