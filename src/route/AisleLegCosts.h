#pragma once

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "route/uPozice.h"

namespace trasor {

// Walking costs inside one aisle, remembered while its stretch is sequenced. Nodes are named by
// their place in the aisle's node list (0 to size - 1). The walking distance is the row allowance
// plus the along-row part plus the slot part; the along-row part depends only on the two places
// (rack row, section, level) and is computed once per pair of places by the warehouse's
// AlongAisleDistance. Row allowance and slot part are added here in the same precision and order
// as AisleDistance adds them; the equality with AisleDistance is tested node pair by node pair.
// Everything it needs of the nodes is copied when it is made, so that the aisle can be sequenced
// on another thread while the node list grows.
class AisleLegCosts {
 public:
  AisleLegCosts(const TSeznamp& positions, const std::vector<int>& aisleNodes);
  // AisleDistance(a, b), metres. Sequencing an aisle asks this of every pair of its nodes.
  float Walk(int a, int b) {
    const auto i = static_cast<std::size_t>(a);
    const auto j = static_cast<std::size_t>(b);
    const float c = row_[i] != row_[j] ? kRowAllowance : 0.0f;
    const float p =
        AlongPlaces(static_cast<std::size_t>(place_[i]), static_cast<std::size_t>(place_[j]));
    const long long slotGap = std::llabs(static_cast<long long>(slot_[i]) - slot_[j]);
    const float q = static_cast<unsigned long long>(slotGap) < slotPart_.size()
                        ? slotPart_[static_cast<std::size_t>(slotGap)]
                        : SlotPart(slot_[i], slot_[j]);
    return static_cast<float>((static_cast<long double>(c) + p) + q);
  }
  // AlongAisleDistance(a, exit): ExitDistance of a while exit is the aisle's exit node.
  float Along(int a, int exit);
  int Row(int a) const { return row_[static_cast<std::size_t>(a)]; }

 private:
  // The same constants as the walking distance of the warehouse: the row allowance is the single
  // value nearest 3.2, the slot step 1.75 in single precision.
  static constexpr float kRowAllowance = 3.2f;
  static constexpr float kSlotStep = 1.75f;

  // The slot part of the walk, in the precision AisleDistance computes it.
  static float SlotPart(int slotA, int slotB);
  float AlongPlaces(std::size_t placeA, std::size_t placeB) {
    const float along = along_[placeA * placeAddress_.size() + placeB];
    return std::isnan(along) ? ComputeAlong(placeA, placeB) : along;
  }
  float ComputeAlong(std::size_t placeA, std::size_t placeB);

  std::vector<int> row_;
  std::vector<int> slot_;
  std::vector<int> place_;
  std::vector<std::string> placeAddress_;  // the address of a node at each place
  std::vector<float> along_;               // places x places; NaN until computed
  std::vector<float> slotPart_;  // SlotPart of slots that lie this far apart, for the near ones
};

}  // namespace trasor
