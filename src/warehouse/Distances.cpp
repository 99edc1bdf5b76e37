#include "warehouse/Distances.h"

#include <cmath>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

// Metres. The along-row constants are held in extended precision, the slot step, the row
// allowance and the map thresholds in single precision, as the distance model defines them; the
// planner's choices depend on exactly these values.
constexpr long double kPlaceStep = 0.93L;      // neighbouring places along a rack row
constexpr long double kSectionLength = 2.79L;  // three places
constexpr long double kTwoPlaceSteps = 1.86L;
constexpr float kFirstLevel = 1;
constexpr float kLastLevel = 3;
constexpr float kSlotStep = 1.75f;      // AisleDistance, per slot number
constexpr float kRowAllowance = 3.2f;   // crossing to the other rack row, slightly above 3.2
constexpr float kLongLegX = 50;         // X difference above which the Z shifts may apply
constexpr long double kShiftZ = 1.88L;  // Z difference below which they apply

float Single(long double value) {
  return static_cast<float>(value);
}

const TMapa& MapPlaceOf(const TSeznamm& map, const std::string& address) {
  const int index = map.IndexOfPozice(MapKeyOf(address));
  // Only the end nodes of rack row 20 are boundary nodes without a map place; asking for one is
  // refused rather than read outside the map.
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

// Metres along a's rack row from a to the place (t, T), evaluated term by term as the model
// writes it and rounded to single precision.
float AlongRow(const std::string& a, FacingPlaceValue target) {
  const long double sa = SectionOf(a);
  const long double la = LevelNumber(LevelLetterOf(a));
  const long double t = target.section;
  const long double tl = target.level;
  long double p = 0;
  if (sa == t) {
    p = std::fabs(la - tl) * kPlaceStep;
  } else if (sa < t) {
    p = std::fabs(sa - t) * kSectionLength + kTwoPlaceSteps -
        (std::fabs(kFirstLevel - la) * kPlaceStep + (kLastLevel - tl) * kPlaceStep);
  } else {
    p = std::fabs(sa - t) * kSectionLength + kTwoPlaceSteps -
        ((kLastLevel - la) * kPlaceStep + std::fabs(kFirstLevel - tl) * kPlaceStep);
  }
  return Single(p);
}

}  // namespace

float MapDistance(const TSeznamm& map, const std::string& a, const std::string& b) {
  const TMapa& placeA = MapPlaceOf(map, a);
  const TMapa& placeB = MapPlaceOf(map, b);
  const float dZ = Single(std::fabs(ParseReal(placeA.SouradniceZ) - ParseReal(placeB.SouradniceZ)));
  const float dX = Single(std::fabs(ParseReal(placeA.SouradniceX) - ParseReal(placeB.SouradniceX)));
  const float dP = Single(std::fabs(ParseReal(placeA.PosunZ) + ParseReal(placeB.PosunZ)));
  const float dS = Single(std::fabs(static_cast<long double>(SlotOf(a)) - SlotOf(b)));
  // The rounded dZ is compared with 1.88 held in extended precision: the float nearest 1.88 lies
  // below it, so two places exactly 1,88 apart in the map take the shift rule.
  const bool shiftRule = dX > kLongLegX && static_cast<long double>(dZ) < kShiftZ;
  const long double sum = shiftRule ? (static_cast<long double>(dX) + dP) + dS
                                    : (static_cast<long double>(dZ) + dX) + dS;
  return Single(sum);
}

float AisleDistance(const std::string& a, const std::string& b) {
  const float c = RackRowOf(a) != RackRowOf(b) ? kRowAllowance : 0.0f;
  const float p = AlongRow(a, TargetPlace(a, b));
  // The slots are those of a and b themselves, also across the aisle.
  const float q = Single(std::fabs(static_cast<long double>(SlotOf(a)) - SlotOf(b)) * kSlotStep);
  return Single((static_cast<long double>(c) + p) + q);
}

float AlongAisleDistance(const std::string& a, const std::string& exit) {
  return AlongRow(a, TargetPlace(a, exit));
}

float StartDistance(const TSeznamm& map, const std::string& start, const std::string& a) {
  const long double zStart = ParseReal(MapPlaceOf(map, start).SouradniceZ);
  const long double zA = ParseReal(MapPlaceOf(map, a).SouradniceZ);
  return Single(std::fabs(zStart - zA));
}

}  // namespace trasor
