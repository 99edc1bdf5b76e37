#include "warehouse/Distances.h"

#include <cmath>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"
#include "warehouse/AddressFieldError.h"
#include "warehouse/DistanceTerms.h"

namespace trasor {

namespace {

const TMapa& MapPlaceOf(const TSeznamm& map, const std::string& address) {
  const int index = map.IndexOfPozice(MapKeyOf(address));
  // Only the end nodes of rack row 20 are boundary nodes without a map place; asking for one is
  // refused rather than read outside the map. An address whose fields are numbers but whose
  // separators are no hyphens reaches here from the batch: a fault of the batch line, told as
  // its fields' faults are, not of the planner.
  if (index == kNone && !HasHyphenSeparators(address))
    throw AddressFieldError(kSeparatorsNoHyphens, address, AddressField::Separators);
  if (index == kNone)
    throw InternalError("no map place for '" + address + "'");
  return map.Rows()[static_cast<std::size_t>(index)];
}

// Where b lies as seen from a's rack row: b itself on the same row, its facing place otherwise.
FacingPlaceValue TargetPlace(const std::string& a, const std::string& b) {
  if (RackRowOf(a) == RackRowOf(b))
    return {SectionOf(b), LevelNumber(LevelLetterOf(b))};
  return FacingPlaceOf(b);
}

// Metres along a's rack row from a to the place (t, T).
float AlongRow(const std::string& a, FacingPlaceValue target) {
  return AlongRowMetres(SectionOf(a), LevelNumber(LevelLetterOf(a)), target.section, target.level);
}

MapPoint MapPointOf(const TSeznamm& map, const std::string& address) {
  const TMapa& place = MapPlaceOf(map, address);
  MapPoint point;
  point.z = ParseReal(place.SouradniceZ);
  point.x = ParseReal(place.SouradniceX);
  point.shift = ParseReal(place.PosunZ);
  return point;
}

}  // namespace

// The fields are read in a fixed order, so that of two faults the same one is always reported.
float MapDistance(const TSeznamm& map, const std::string& a, const std::string& b) {
  const MapPoint pointA = MapPointOf(map, a);
  const MapPoint pointB = MapPointOf(map, b);
  const int slotA = SlotOf(a);
  const int slotB = SlotOf(b);
  return MapMetres(pointA, slotA, pointB, slotB);
}

float AisleDistance(const std::string& a, const std::string& b) {
  const bool otherRow = RackRowOf(a) != RackRowOf(b);
  const float along = AlongRow(a, TargetPlace(a, b));
  const int slotA = SlotOf(a);
  const int slotB = SlotOf(b);
  return AisleMetres(along, otherRow, slotA, slotB);
}

float AlongAisleDistance(const std::string& a, const std::string& exit) {
  return AlongRow(a, TargetPlace(a, exit));
}

float StartDistance(const TSeznamm& map, const std::string& start, const std::string& a) {
  const long double zStart = ParseReal(MapPlaceOf(map, start).SouradniceZ);
  const long double zA = ParseReal(MapPlaceOf(map, a).SouradniceZ);
  return static_cast<float>(std::fabs(zStart - zA));
}

}  // namespace trasor
