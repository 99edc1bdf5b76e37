/*
 * Orders batch positions for a walk that snakes through the aisles. SidesOf finds each aisle's
 * place across the warehouse and its two end places from the map; SShapeOrder sorts the aisles by
 * that, then the positions within each by their distance to the end the walk enters at. The entry
 * side changes after every aisle that holds positions.
 */
#include "shortest/SShapeOrder.h"

#include <algorithm>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "shortest/AisleRowEnds.h"
#include "warehouse/Address.h"
#include "warehouse/Distances.h"

namespace trasor {

namespace {

constexpr int kAisles = 7;

struct MapPoint {
  long double z = 0;
  long double x = 0;
};

MapPoint PointOf(const TSeznamm& map, const std::string& place) {
  const int index = map.IndexOfPozice(MapKeyOf(place));
  if (index == kNone)
    throw InternalError("no map place for '" + place + "'");
  return {ParseReal(map.GetSouradniceZ(index)), ParseReal(map.GetSouradniceX(index))};
}

// An aisle seen from the cross rows: where it lies across the aisles, and its end places on the
// start's side (small X) and on the far side.
struct AisleSides {
  int aisle = 0;
  long double z = 0;
  std::string nearEnd;
  std::string farEnd;
};

// Goes through both ends of each rack row of the aisle: the smallest X gives nearEnd, the largest
// farEnd, and z is the smallest Z of them all. On a tie the end met first stays.
AisleSides SidesOf(const TSeznamm& map, int aisle) {
  AisleSides sides{aisle, 0, "", ""};
  long double nearX = 0;
  long double farX = 0;
  // The first end sets all values, since the initial zeros are no measured coordinates and could
  // win a comparison.
  bool first = true;
  for (const int row : AisleRackRows()) {
    if (AisleOfRowNumber(row) != aisle)
      continue;
    const AisleRowEnds ends = AisleRowEndsAt(row, 1);
    for (const std::string& end : {ends.low, ends.high}) {
      const MapPoint point = PointOf(map, end);
      if (first || point.z < sides.z)
        sides.z = point.z;
      if (first || point.x < nearX) {
        nearX = point.x;
        sides.nearEnd = end;
      }
      if (first || point.x > farX) {
        farX = point.x;
        sides.farEnd = end;
      }
      first = false;
    }
  }
  return sides;
}

}  // namespace

std::vector<std::string> SShapeOrder(const TSeznamm& map,
                                     const std::vector<std::string>& positions) {
  std::vector<AisleSides> aisles;
  // Sides are read for all seven aisles, so an end place absent from the map throws even if the
  // batch has nothing in that aisle.
  for (int aisle = 1; aisle <= kAisles; ++aisle)
    aisles.push_back(SidesOf(map, aisle));
  std::stable_sort(aisles.begin(), aisles.end(),
                   [](const AisleSides& a, const AisleSides& b) { return a.z < b.z; });
  std::vector<std::string> order;
  bool fromNearSide = true;
  for (const AisleSides& sides : aisles) {
    std::vector<std::pair<float, std::string>> inAisle;
    const std::string& entry = fromNearSide ? sides.nearEnd : sides.farEnd;
    for (const std::string& pozice : positions) {
      if (AisleOfRowNumber(RackRowOf(pozice)) == sides.aisle)
        inAisle.emplace_back(AlongAisleDistance(pozice, entry), pozice);
    }
    // An aisle without positions is not walked and must not turn the direction: with aisle 2
    // empty, 1 and 3 still run opposite ways.
    if (inAisle.empty())
      continue;
    // Positions equally far from the entry keep their batch order.
    std::stable_sort(inAisle.begin(), inAisle.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [metres, pozice] : inAisle)
      order.push_back(pozice);
    fromNearSide = !fromNearSide;
  }
  return order;
}

}  // namespace trasor
