#pragma once

#include <map>

#include "warehouse/uMapa.h"

namespace trasor {

// What places the warehouse has, as far as the built-in layout tells: rack rows 1 to 22, slots 1
// to 9 (the end-node rules assume one-digit slots), and per rack row the sections up to the
// highest one that the boundary map names (29 for most aisle rows, 26 for rack row 19, 34 for
// rack row 1, 7 for the cross rows 07 and 08). Rack rows 06, 09, 20 and 21 have no map place, so
// their last section is not known.
class WarehouseExtent {
 public:
  static constexpr int kFirstRackRow = 1;
  static constexpr int kLastRackRow = 22;
  static constexpr int kFirstSlot = 1;
  static constexpr int kLastSlot = 9;

  explicit WarehouseExtent(const TSeznamm& map);

  bool HasRackRow(int row) const { return row >= kFirstRackRow && row <= kLastRackRow; }
  bool HasMapPlaces(int row) const { return lastSection_.count(row) != 0; }
  // 0 when the map names no place of the row.
  int LastSection(int row) const;

 private:
  std::map<int, int> lastSection_;  // rack row -> highest section of its map keys
};

}  // namespace trasor
