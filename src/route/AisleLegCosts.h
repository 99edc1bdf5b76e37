#pragma once

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "route/uPozice.h"
#include "warehouse/Address.h"

namespace trasor {

// Walking costs inside one aisle, remembered while its stretch is sequenced. Nodes are named by
// their place in the aisle's node list (0 to size - 1). The walking distance is the row allowance
// plus the along-row part plus the slot part; the along-row part depends only on the two places
// (rack row, section, level) and is computed once per pair of places by the warehouse's own
// arithmetic (AlongRowMetres) on the fields AlongAisleDistance reads. Row allowance and slot part
// are added here in the same precision and order as AisleDistance adds them; the equality with
// AisleDistance is tested node pair by node pair. Everything it needs of the nodes is read when
// it is made (where a field that is no number fails), so that the aisle can be sequenced on
// another thread while the node list grows.
class AisleLegCosts {
 public:
  AisleLegCosts(const TSeznamp& positions, const std::vector<int>& aisleNodes);

  // The walks from one node: its along-row parts to every place are worked out at once.
  class From {
   public:
    // AisleDistance(a, b), metres. Sequencing an aisle asks this of every pair of its nodes.
    float To(int b) const {
      const auto j = static_cast<std::size_t>(b);
      return ToPlace(costs_.place_[j], costs_.row_[j], costs_.slot_[j]);
    }
    // The same for b given by its place, rack row and slot (Place, Row, Slot).
    float ToPlace(int place, int row, int slot) const {
      const float c = row_ != row ? kRowAllowance : 0.0f;
      const float p = along_[static_cast<std::size_t>(place)];
      const long long slotGap = std::llabs(static_cast<long long>(slot_) - slot);
      const float q = static_cast<unsigned long long>(slotGap) < costs_.slotPart_.size()
                          ? costs_.slotPart_[static_cast<std::size_t>(slotGap)]
                          : SlotPart(slot_, slot);
      return static_cast<float>((static_cast<long double>(c) + p) + q);
    }

   private:
    friend class AisleLegCosts;
    From(const AisleLegCosts& costs, const float* along, int row, int slot)
        : costs_(costs), along_(along), row_(row), slot_(slot) {}
    const AisleLegCosts& costs_;
    const float* along_;  // from a's place to each place
    int row_;
    int slot_;
  };

  From WalksFrom(int a);
  float Walk(int a, int b) { return WalksFrom(a).To(b); }
  // AlongAisleDistance(a, exit): ExitDistance of a while exit is the aisle's exit node.
  float Along(int a, int exit);
  int Row(int a) const { return row_[static_cast<std::size_t>(a)]; }
  int Place(int a) const { return place_[static_cast<std::size_t>(a)]; }
  int Slot(int a) const { return slot_[static_cast<std::size_t>(a)]; }

 private:
  // The same constants as the walking distance of the warehouse: the row allowance is the single
  // value nearest 3.2, the slot step 1.75 in single precision.
  static constexpr float kRowAllowance = 3.2f;
  static constexpr float kSlotStep = 1.75f;

  // A place as AlongAisleDistance reads it, as the one walked from and as the one walked to.
  struct PlaceFields {
    int row;
    int section;
    int level;
    FacingPlaceValue facing;  // where a walk from the other rack row aims
  };

  // The slot part of the walk, in the precision AisleDistance computes it.
  static float SlotPart(int slotA, int slotB);
  // The along-row parts from the place to every place, worked out on first use.
  const float* AlongRow(std::size_t place);

  std::vector<int> row_;
  std::vector<int> slot_;
  std::vector<int> place_;
  std::vector<PlaceFields> places_;
  std::vector<float> along_;        // places x places, a row once its place is walked from
  std::vector<bool> alongRowDone_;  // per place
  std::vector<float> slotPart_;     // SlotPart of slots that lie this far apart, for the near ones
};

}  // namespace trasor
