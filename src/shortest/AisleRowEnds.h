#pragma once

#include <string>
#include <vector>

namespace trasor {

// The two places at the ends of an aisle rack row through which a picker enters and leaves the
// aisle, at one slot: RR-01-0Na and RR-29-0Nc, except rack row 1 (01-04-0Na, 01-32-0Nc) and rack
// row 19 (19-01-0Na, 19-26-0Nc). Both have a place in the boundary map.
struct AisleRowEnds {
  std::string low;
  std::string high;
};

AisleRowEnds AisleRowEndsAt(int row, int slot);

// The rack rows that belong to an aisle, ascending: 1 to 5, 12 to 19 and 22.
std::vector<int> AisleRackRows();

}  // namespace trasor
