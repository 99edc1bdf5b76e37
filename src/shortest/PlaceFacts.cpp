/*
 * Turns a place's address and map texts into numbers once, then prices walks between places from
 * those numbers alone. ReadPlace fills a PlaceFacts; AisleMetres and MapMetres pass its fields to
 * the distance terms of the warehouse. AisleLegTable works out the along-row part beforehand for a
 * whole set of places. Its lookup checks no range, so it may only be asked about places it was
 * built from.
 */
#include "shortest/PlaceFacts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"
#include "warehouse/DistanceTerms.h"

namespace trasor {

namespace {

float AlongRow(const PlaceFacts& a, int targetSection, int targetLevel) {
  return AlongRowMetres(a.section, a.level, targetSection, targetLevel);
}

// The section that the facing section faces in turn: FacingPlaceOf's rule for the other rack row of
// the aisle (aisles 2 to 7 mirror, so both rows share one rule).
int FacedBack(int row, int facingSection) {
  // Two sections that face each other add up to the mirror. Facing section 1 in row 5 gives |1 -
  // 30| = 29, so a place in section 31 that faces section 1 is not faced back.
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
  // The mirror rule holds for aisles 2 to 7 only, so aisle 1 and places outside the aisles (0)
  // keep false.
  place.foldsBack = place.aisle >= 2 && FacedBack(place.row, facing.section) != place.section;
  place.placeIndex = PlaceIndex(place.section, place.level);
  place.facingIndex = PlaceIndex(place.facingSection, place.facingLevel);
  const int index = map.IndexOfPozice(MapKeyOf(pozice));
  place.onMap = index != kNone;
  // Off the map the coordinates stay 0, which is no real place: check onMap before using them.
  if (place.onMap) {
    place.z = ParseReal(map.GetSouradniceZ(index));
    place.x = ParseReal(map.GetSouradniceX(index));
    place.shift = ParseReal(map.GetPosunZ(index));
  }
  return place;
}

float AisleMetres(const PlaceFacts& a, const PlaceFacts& b) {
  const bool sameRow = a.row == b.row;
  const float along =
      sameRow ? AlongRow(a, b.section, b.level) : AlongRow(a, b.facingSection, b.facingLevel);
  return AisleMetres(along, !sameRow, a.slot, b.slot);
}

float MapMetres(const PlaceFacts& a, const PlaceFacts& b) {
  // When both places are off the map, the message names a.
  if (!a.onMap || !b.onMap)
    throw InternalError("no map place for '" + (a.onMap ? b.pozice : a.pozice) + "'");
  return MapMetres(MapPoint{a.z, a.x, a.shift}, a.slot, MapPoint{b.z, b.x, b.shift}, b.slot);
}

int PlaceIndex(int section, int level) {
  // With levels 1 to 3 the indices run on without a gap: section 5 level 3 gives 18, section 6
  // level 1 gives 19.
  return 3 * section + level;
}

AisleLegTable::AisleLegTable(const std::vector<PlaceFacts>& places) {
  if (places.empty())
    return;
  int lowestSection = places.front().section;
  int highestSection = lowestSection;
  for (const PlaceFacts& place : places) {
    // Facing sections count too, because a leg to the other rack row looks up facingIndex.
    lowestSection = std::min({lowestSection, place.section, place.facingSection});
    highestSection = std::max({highestSection, place.section, place.facingSection});
  }
  lowest_ = PlaceIndex(lowestSection, 1);
  // Sections 1 to 29 give lowest_ 4 and highest index 90, so span_ is 87 and the table holds 87 *
  // 87 values.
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
          // The start picks the row and the target the column. Both orders are filled, as the
          // distance is not symmetric.
          along_[row * span_ + static_cast<std::size_t>(PlaceIndex(t, tl) - lowest_)] =
              AlongRow(from, t, tl);
        }
      }
    }
  }
}

}  // namespace trasor
