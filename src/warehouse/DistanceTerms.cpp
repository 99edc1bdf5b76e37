#include "warehouse/DistanceTerms.h"

#include <cmath>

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

}  // namespace

// Evaluated term by term as the model writes it: the middle and last cases reduce to 0.93 m per
// place step, but the roundings of the written form are what the planner compares.
float AlongRowMetres(int section, int level, int targetSection, int targetLevel) {
  const long double sa = section;
  const long double la = level;
  const long double t = targetSection;
  const long double tl = targetLevel;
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

float AisleMetres(float alongRow, bool otherRow, int slotA, int slotB) {
  const float c = otherRow ? kRowAllowance : 0.0f;
  // The slots are those of the two places themselves, also across the aisle.
  const float q = Single(std::fabs(static_cast<long double>(slotA) - slotB) * kSlotStep);
  return Single((static_cast<long double>(c) + alongRow) + q);
}

float MapMetres(const MapPoint& a, int slotA, const MapPoint& b, int slotB) {
  const float dZ = Single(std::fabs(a.z - b.z));
  const float dX = Single(std::fabs(a.x - b.x));
  const float dP = Single(std::fabs(a.shift + b.shift));
  const float dS = Single(std::fabs(static_cast<long double>(slotA) - slotB));
  // The rounded dZ is compared with 1.88 held in extended precision: the float nearest 1.88 lies
  // below it, so two places exactly 1,88 apart in the map take the shift rule.
  const bool shiftRule = dX > kLongLegX && static_cast<long double>(dZ) < kShiftZ;
  const long double sum = shiftRule ? (static_cast<long double>(dX) + dP) + dS
                                    : (static_cast<long double>(dZ) + dX) + dS;
  return Single(sum);
}

}  // namespace trasor
