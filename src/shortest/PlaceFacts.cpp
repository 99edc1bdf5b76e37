#include "shortest/PlaceFacts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

// The constants and the order of the terms of the warehouse's distance functions
// (warehouse/Distances.cpp); the planner's comparisons depend on every rounding, so these must
// stay the same values to the last bit.
constexpr long double kPlaceStep = 0.93L;
constexpr long double kSectionLength = 2.79L;
constexpr long double kTwoPlaceSteps = 1.86L;
constexpr float kFirstLevel = 1;
constexpr float kLastLevel = 3;
constexpr float kSlotStep = 1.75f;
constexpr float kRowAllowance = 3.2f;
constexpr float kLongLegX = 50;
constexpr long double kShiftZ = 1.88L;

float Single(long double value) {
  return static_cast<float>(value);
}

float AlongRow(const PlaceFacts& a, int targetSection, int targetLevel) {
  const long double sa = a.section;
  const long double la = a.level;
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

// The section that the facing section faces in turn: FacingPlaceOf's rule for the other rack row of
// the aisle (aisles 2 to 7 mirror, so both rows share one rule).
int FacedBack(int row, int facingSection) {
  const int mirror = row < 19 ? 30 : 27;
  return std::abs(facingSection - mirror);
}

}  // namespace

PlaceFacts ReadPlace(const TSeznamm& map, const std::string& pozice) {
  PlaceFacts place;
  place.pozice = pozice;
  place.row = RackRowOf(pozice);
  place.section = SectionOf(pozice);
  place.slot = SlotOf(pozice);
  place.level = LevelNumber(LevelLetterOf(pozice));
  place.aisle = AisleOfRowNumber(place.row);
  const FacingPlaceValue facing = FacingPlaceOf(pozice);
  place.facingSection = facing.section;
  place.facingLevel = facing.level;
  place.foldsBack = place.aisle >= 2 && FacedBack(place.row, facing.section) != place.section;
  place.placeIndex = PlaceIndex(place.section, place.level);
  place.facingIndex = PlaceIndex(place.facingSection, place.facingLevel);
  const int index = map.IndexOfPozice(MapKeyOf(pozice));
  place.onMap = index != kNone;
  if (place.onMap) {
    place.z = ParseReal(map.GetSouradniceZ(index));
    place.x = ParseReal(map.GetSouradniceX(index));
    place.shift = ParseReal(map.GetPosunZ(index));
  }
  return place;
}

float AisleMetres(const PlaceFacts& a, const PlaceFacts& b) {
  const bool sameRow = a.row == b.row;
  const float c = sameRow ? 0.0f : kRowAllowance;
  const float p =
      sameRow ? AlongRow(a, b.section, b.level) : AlongRow(a, b.facingSection, b.facingLevel);
  const float q = Single(std::fabs(static_cast<long double>(a.slot) - b.slot) * kSlotStep);
  return Single((static_cast<long double>(c) + p) + q);
}

float MapMetres(const PlaceFacts& a, const PlaceFacts& b) {
  if (!a.onMap || !b.onMap)
    throw InternalError("no map place for '" + (a.onMap ? b.pozice : a.pozice) + "'");
  const float dZ = Single(std::fabs(a.z - b.z));
  const float dX = Single(std::fabs(a.x - b.x));
  const float dP = Single(std::fabs(a.shift + b.shift));
  const float dS = Single(std::fabs(static_cast<long double>(a.slot) - b.slot));
  const bool shiftRule = dX > kLongLegX && static_cast<long double>(dZ) < kShiftZ;
  const long double sum = shiftRule ? (static_cast<long double>(dX) + dP) + dS
                                    : (static_cast<long double>(dZ) + dX) + dS;
  return Single(sum);
}

int PlaceIndex(int section, int level) {
  return 3 * section + level;
}

AisleLegTable::AisleLegTable(const std::vector<PlaceFacts>& places) {
  if (places.empty())
    return;
  int lowestSection = places.front().section;
  int highestSection = lowestSection;
  for (const PlaceFacts& place : places) {
    lowestSection = std::min({lowestSection, place.section, place.facingSection});
    highestSection = std::max({highestSection, place.section, place.facingSection});
  }
  lowest_ = PlaceIndex(lowestSection, 1);
  span_ = static_cast<std::size_t>(PlaceIndex(highestSection, 3) - lowest_ + 1);
  along_.assign(span_ * span_, 0.0f);
  PlaceFacts from;
  for (int section = lowestSection; section <= highestSection; ++section) {
    for (int level = 1; level <= 3; ++level) {
      from.section = section;
      from.level = level;
      const std::size_t row = static_cast<std::size_t>(PlaceIndex(section, level) - lowest_);
      for (int t = lowestSection; t <= highestSection; ++t) {
        for (int tl = 1; tl <= 3; ++tl) {
          along_[row * span_ + static_cast<std::size_t>(PlaceIndex(t, tl) - lowest_)] =
              AlongRow(from, t, tl);
        }
      }
    }
  }
}

}  // namespace trasor
