#pragma once

#include <vector>

#include "route/uPozice.h"

namespace trasor {

// Walking costs inside one aisle, remembered while its stretch is sequenced. Nodes are named by
// their place in the aisle's node list (0 to size - 1). The walking distance is the row allowance
// plus the along-row part plus the slot part; the along-row part depends only on the two places
// (rack row, section, level) and is computed once per pair of places by the warehouse's
// AlongAisleDistance. Row allowance and slot part are added here in the same precision and order
// as AisleDistance adds them; the equality with AisleDistance is tested node pair by node pair.
class AisleLegCosts {
 public:
  AisleLegCosts(const TSeznamp& positions, const std::vector<int>& aisleNodes);
  // AisleDistance(a, b), metres.
  float Walk(int a, int b);
  // AlongAisleDistance(a, exit): ExitDistance of a while exit is the aisle's exit node.
  float Along(int a, int exit);
  int Row(int a) const { return row_[static_cast<std::size_t>(a)]; }

 private:
  const TSeznamp& positions_;
  std::vector<int> row_;
  std::vector<int> slot_;
  std::vector<int> place_;
  std::vector<int> placeNode_;  // a node at each place, whose address stands for the place
  std::vector<float> along_;    // places x places; NaN until computed
};

}  // namespace trasor
