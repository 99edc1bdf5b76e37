#include "floor/FloorGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/Errors.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

constexpr int kLastRow = 22;
constexpr int kPlacesPerSection = 3;
// Rack rows 06 and 09 are not in the map and nothing tells their length; they are drawn three
// sections long, as far as the floor beside rows 07 and 10 has room for.
constexpr int kUnmappedCrossRowPlaces = 3 * kPlacesPerSection;
constexpr char kStartPosition[] = "08-07-01c";

int PlaceNumber(int section, int level) {
  return kPlacesPerSection * (section - 1) + (level - 1);
}

FloorPoint Minus(FloorPoint a, FloorPoint b) {
  return {a.z - b.z, a.x - b.x};
}

FloorPoint Along(FloorPoint from, FloorPoint direction, double metres) {
  return {from.z + direction.z * metres, from.x + direction.x * metres};
}

FloorPoint Unit(FloorPoint v) {
  const double length = std::hypot(v.z, v.x);
  return length == 0 ? FloorPoint{} : FloorPoint{v.z / length, v.x / length};
}

double Sign(double value) {
  return value < 0 ? -1.0 : 1.0;
}

}  // namespace

// Between two places of the map the row is interpolated by place number, so that places between
// the two map ends of an aisle row lie evenly spaced and both ends keep their map coordinates.
// (The map puts the two ends of rows 02 to 18 and 22 87 place steps apart for the 86 steps
// between their first and last place, so the step comes out at 0,941 m instead of 0,93 m there;
// spreading it keeps facing places across an aisle face to face. Rack row 01 steps exactly
// 0,93 m.) Before the first and beyond the last place of the map the row goes on by the place
// step in the direction of its nearest two map places.
FloorPoint FloorGeometry::RowLine::At(int place) const {
  place = std::clamp(place, 0, std::max(lastPlace, 0));
  if (known.empty())
    return {};
  if (known.size() == 1)
    return known.front().second;
  const auto next = std::lower_bound(known.begin(), known.end(), place,
                                     [](const auto& entry, int p) { return entry.first < p; });
  if (next != known.end() && next->first == place)
    return next->second;
  if (next == known.begin()) {
    const FloorPoint direction = Unit(Minus(known[1].second, known[0].second));
    return Along(known[0].second, direction, (place - known[0].first) * kPlaceStepM);
  }
  if (next == known.end()) {
    const auto& last = known[known.size() - 1];
    const auto& before = known[known.size() - 2];
    const FloorPoint direction = Unit(Minus(last.second, before.second));
    return Along(last.second, direction, (place - last.first) * kPlaceStepM);
  }
  const auto& before = *(next - 1);
  const double t =
      static_cast<double>(place - before.first) / static_cast<double>(next->first - before.first);
  return {before.second.z + (next->second.z - before.second.z) * t,
          before.second.x + (next->second.x - before.second.x) * t};
}

FloorGeometry::FloorGeometry(const TSeznamm& map) {
  ReadMap(map);
  PlaceRowsOutsideTheMap();
  BuildOutlines();
  start_ = PlaceOf(kStartPosition)->point;
}

void FloorGeometry::ReadMap(const TSeznamm& map) {
  for (const TMapa& entry : map.Rows()) {
    const std::string& key = entry.Pozice;  // RR-SS-d
    if (key.size() != 7)
      continue;
    const int row = ParseInt(key.substr(0, 2));
    if (row < 1 || row > kLastRow)
      continue;
    const int place = PlaceNumber(ParseInt(key.substr(3, 2)), ParseInt(key.substr(6, 1)));
    RowLine& line = Line(row);
    line.known.emplace_back(place, FloorPoint{static_cast<double>(ParseReal(entry.SouradniceZ)),
                                              static_cast<double>(ParseReal(entry.SouradniceX))});
    line.inMap = true;
  }
  for (int row = 1; row <= kLastRow; ++row) {
    RowLine& line = Line(row);
    std::sort(line.known.begin(), line.known.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!line.known.empty())
      line.lastPlace = std::max(0, line.known.back().first);
    const bool crossRow = row == 7 || row == 8 || row == 10 || row == 11;
    if ((AisleOfRowNumber(row) != 0 || crossRow) && line.known.size() < 2)
      throw InternalError("the boundary map lacks rack row " + FormatInt(row));
  }

  // A rack reaches from its face as deep as half the gap between two rows that stand back to back
  // (the smallest gap between rows of neighbouring aisles).
  double gap = std::numeric_limits<double>::max();
  for (int a = 1; a <= kLastRow; ++a) {
    for (int b = 1; b <= kLastRow; ++b) {
      const int aisleA = AisleOfRowNumber(a);
      const int aisleB = AisleOfRowNumber(b);
      if (aisleA != 0 && aisleB != 0 && aisleA != aisleB)
        gap = std::min(gap, std::fabs(FaceZ(a) - FaceZ(b)));
    }
  }
  rackDepthM_ = gap / 2;

  // Aisle rows reach away from the other row of their aisle, cross rows away from the aisles.
  double xLow = std::numeric_limits<double>::max();
  double xHigh = std::numeric_limits<double>::lowest();
  for (int row = 1; row <= kLastRow; ++row) {
    if (AisleOfRowNumber(row) == 0)
      continue;
    for (const auto& [place, point] : Line(row).known) {
      xLow = std::min(xLow, point.x);
      xHigh = std::max(xHigh, point.x);
    }
  }
  const double xMiddle = (xLow + xHigh) / 2;
  for (int row = 1; row <= kLastRow; ++row) {
    RowLine& line = Line(row);
    if (line.known.empty())
      continue;
    const int aisle = AisleOfRowNumber(row);
    if (aisle != 0) {
      for (int other = 1; other <= kLastRow; ++other) {
        if (other != row && AisleOfRowNumber(other) == aisle)
          line.body = {Sign(FaceZ(row) - FaceZ(other)), 0};
      }
    } else {
      line.body = {0, Sign(line.known.front().second.x - xMiddle)};
    }
  }
}

double FloorGeometry::FaceZ(int row) const {
  return Line(row).At(0).z;
}

// Rack rows 06, 09, 20 and 21 have no places in the map. They are drawn where their neighbours
// put them and marked as not in the map:
// - the cross rows run round the floor in number order, 06 to 08 down the side at the start
//   (x = 0, z falling) and 09 to 11 up the far side: row 06 goes on from row 07's first place
//   towards the aisles' far side, row 09 goes on from row 10's first place towards the start's
//   side, each three sections long (kUnmappedCrossRowPlaces), facing the cross aisle as 07 and 10
//   do;
// - rows 20 and 21 continue the floor's pattern beyond row 22, the last aisle row: row 20 back to
//   back with row 22 (as far from it as two rows of neighbouring aisles stand), row 21 across a
//   passage as wide as an aisle, both as long as row 22 and facing each other, with their
//   sections running the other way round from the row behind them, as the aisle rows alternate.
void FloorGeometry::PlaceRowsOutsideTheMap() {
  auto continueBefore = [this](int target, int source) {
    const RowLine& from = Line(source);
    const FloorPoint first = from.At(0);
    const FloorPoint direction = Unit(Minus(from.At(1), first));
    RowLine& line = Line(target);
    line.known.clear();
    line.known.emplace_back(0, Along(first, direction, -kUnmappedCrossRowPlaces * kPlaceStepM));
    line.known.emplace_back(kUnmappedCrossRowPlaces - 1, Along(first, direction, -kPlaceStepM));
    line.lastPlace = kUnmappedCrossRowPlaces - 1;
    line.body = from.body;
    line.inMap = false;
  };
  if (!Line(6).inMap)
    continueBefore(6, 7);
  if (!Line(9).inMap)
    continueBefore(9, 10);

  const RowLine& last = Line(22);
  const double away = last.body.z;  // from row 22 away from aisle 7
  const double aisleWidth = std::fabs(FaceZ(19) - FaceZ(22));
  const double z20 = FaceZ(22) + away * 2 * rackDepthM_;
  const double z21 = z20 + away * aisleWidth;
  auto rowBeside = [this, &last](int target, double z, bool reversed, double body) {
    RowLine& line = Line(target);
    line.known.clear();
    const FloorPoint low = last.At(0);
    const FloorPoint high = last.At(last.lastPlace);
    line.known.emplace_back(0, FloorPoint{z, reversed ? high.x : low.x});
    line.known.emplace_back(last.lastPlace, FloorPoint{z, reversed ? low.x : high.x});
    line.lastPlace = last.lastPlace;
    line.body = {body, 0};
    line.inMap = false;
  };
  if (!Line(20).inMap)
    rowBeside(20, z20, true, -away);
  if (!Line(21).inMap)
    rowBeside(21, z21, false, away);
}

void FloorGeometry::BuildOutlines() {
  const double half = kPlaceStepM / 2;
  for (int row = 1; row <= kLastRow; ++row) {
    const RowLine& line = Line(row);
    if (line.lastPlace < 0)
      continue;
    FloorRect span{line.At(0).z, line.At(0).z, line.At(0).x, line.At(0).x};
    for (int place = 1; place <= line.lastPlace; ++place)
      span = span.United(line.At(place));
    RackRowOutline outline;
    outline.row = row;
    outline.aisle = AisleOfRowNumber(row);
    outline.inMap = line.inMap;
    outline.alongX = span.xMax - span.xMin >= span.zMax - span.zMin;
    outline.outline = span;
    if (outline.alongX) {
      outline.outline.xMin -= half;
      outline.outline.xMax += half;
      const double back = span.zMin + line.body.z * rackDepthM_;
      outline.outline.zMin = std::min(span.zMin, back);
      outline.outline.zMax = std::max(span.zMax, back);
    } else {
      outline.outline.zMin -= half;
      outline.outline.zMax += half;
      const double back = span.xMin + line.body.x * rackDepthM_;
      outline.outline.xMin = std::min(span.xMin, back);
      outline.outline.xMax = std::max(span.xMax, back);
    }
    rackRows_.push_back(outline);
  }

  for (int aisle = 1; aisle <= 7; ++aisle) {
    std::vector<int> rows;
    for (int row = 1; row <= kLastRow; ++row) {
      if (AisleOfRowNumber(row) == aisle)
        rows.push_back(row);
    }
    AisleOutline outline;
    outline.aisle = aisle;
    outline.rowA = FaceZ(rows[0]) >= FaceZ(rows[1]) ? rows[0] : rows[1];
    outline.rowB = outline.rowA == rows[0] ? rows[1] : rows[0];
    outline.outline = {FaceZ(outline.rowB), FaceZ(outline.rowA), std::numeric_limits<double>::max(),
                       std::numeric_limits<double>::lowest()};
    for (const int row : rows) {
      for (int place = 0; place <= Line(row).lastPlace; ++place) {
        outline.outline.xMin = std::min(outline.outline.xMin, Line(row).At(place).x);
        outline.outline.xMax = std::max(outline.outline.xMax, Line(row).At(place).x);
      }
    }
    outline.walkingZ = (outline.outline.zMin + outline.outline.zMax) / 2;
    aisles_.push_back(outline);
  }

  bounds_ = rackRows_.front().outline;
  for (const RackRowOutline& rack : rackRows_)
    bounds_ = bounds_.United(rack.outline);
  for (const AisleOutline& aisle : aisles_)
    bounds_ = bounds_.United(aisle.outline);
}

const AisleOutline* FloorGeometry::Aisle(int aisle) const {
  if (aisle < 1 || aisle > static_cast<int>(aisles_.size()))
    return nullptr;
  return &aisles_[static_cast<std::size_t>(aisle - 1)];
}

std::optional<FloorPlace> FloorGeometry::PlaceOf(const std::string& address) const {
  int row = 0;
  int place = 0;
  try {
    row = RackRowOf(address);
    place = PlaceNumber(SectionOf(address), LevelNumber(LevelLetterOf(address)));
  } catch (const ConversionError&) {
    return std::nullopt;
  }
  if (row < 1 || row > kLastRow || Line(row).lastPlace < 0)
    return std::nullopt;
  const RowLine& line = Line(row);
  FloorPlace result;
  result.row = row;
  result.aisle = AisleOfRowNumber(row);
  result.rowInMap = line.inMap;
  result.clamped = place < 0 || place > line.lastPlace;
  result.point = line.At(place);
  result.fromMap = line.inMap && !result.clamped &&
                   std::any_of(line.known.begin(), line.known.end(),
                               [place](const auto& entry) { return entry.first == place; });
  result.walking = result.point;
  result.intoRack = line.body;
  if (const AisleOutline* aisle = Aisle(result.aisle))
    result.walking.z = aisle->walkingZ;
  return result;
}

}  // namespace trasor
