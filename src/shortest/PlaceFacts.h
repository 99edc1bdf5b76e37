#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "warehouse/uMapa.h"

namespace trasor {

// What the walking distances read from a place, parsed once: the address fields, the place across
// the aisle and, when the boundary map holds the place, its coordinates. The engine prices
// thousands of legs per batch; reading the texts again for each one would cost more than the walk.
struct PlaceFacts {
  std::string pozice;
  int row = 0;
  int section = 0;
  int slot = 0;
  int level = 0;          // LevelNumber of the last character
  int aisle = 0;          // 1..7, 0 outside the aisles
  int facingSection = 0;  // FacingPlaceOf: the place across the aisle
  int facingLevel = 0;
  int placeIndex = 0;  // PlaceIndex of the place, and of the place across the aisle
  int facingIndex = 0;
  // The place across the aisle does not face back: rack rows 3 to 18 beyond section 30 and the
  // rows of aisle 7 beyond section 27 (rack row 22 at sections 28 and 29). Seen from the other
  // rack row such a place lies where its facing section folds back to, nearer the row's start
  // than it is, so a walk into it from its own row can be shorter over the other row.
  bool foldsBack = false;
  bool onMap = false;
  long double z = 0;  // map coordinates in metres, parsed from the map's texts; 0 off the map
  long double x = 0;
  long double shift = 0;
};

// Throws ConversionError for an address field that is no number, as the distances do.
PlaceFacts ReadPlace(const TSeznamm& map, const std::string& pozice);

// AisleDistance(a, b) and MapDistance(a, b) of the warehouse, value for value: the same terms in
// the same order and precision. MapMetres needs both places on the map (InternalError otherwise).
float AisleMetres(const PlaceFacts& a, const PlaceFacts& b);
float MapMetres(const PlaceFacts& a, const PlaceFacts& b);

// Where a place lies along its own rack row, in place steps of 0.93 m: three per section, the
// level number counting within the section. AisleMetres walks 0.93 m per step between two such
// indices (the one of b taken across the aisle when the rows differ).
int PlaceIndex(int section, int level);

// AisleMetres for the places of one graph at the price of a lookup: the along-row part for every
// pair of place indices that the places reach, worked out once by the same terms. The sum of the
// three single-precision parts is exact in double as in extended precision, so the result is the
// same to the last bit.
class AisleLegTable {
 public:
  AisleLegTable() = default;
  explicit AisleLegTable(const std::vector<PlaceFacts>& places);
  float Metres(const PlaceFacts& a, const PlaceFacts& b) const {
    const bool sameRow = a.row == b.row;
    const float c = sameRow ? 0.0f : kRowAllowance;
    const int target = sameRow ? b.placeIndex : b.facingIndex;
    const float p = along_[static_cast<std::size_t>(a.placeIndex - lowest_) * span_ +
                           static_cast<std::size_t>(target - lowest_)];
    const float q =
        static_cast<float>(a.slot > b.slot ? a.slot - b.slot : b.slot - a.slot) * kSlotStep;
    return static_cast<float>((static_cast<double>(c) + p) + q);
  }

 private:
  static constexpr float kRowAllowance = 3.2f;
  static constexpr float kSlotStep = 1.75f;

  int lowest_ = 0;        // lowest place index
  std::size_t span_ = 0;  // place indices from lowest_ on
  std::vector<float> along_;
};

}  // namespace trasor
