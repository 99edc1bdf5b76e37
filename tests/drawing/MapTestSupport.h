#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExampleBatch.h"
#include "core/RandomBatch.h"
#include "core/RouteBatchFixture.h"
#include "data/CellTable.h"
#include "planner/TPlanner.h"

namespace trasor::testing {

// A seeded batch of `lineCount` lines over at most `placeCount` places. With `floorLevel` every
// place is at slot 01, so that the route's length is all floor distance (the slot term prices
// the height of a place, which no floor path walks).
inline std::vector<OrderLine> SeededBatch(std::uint32_t seed, int lineCount, int placeCount,
                                          bool floorLevel) {
  RandomBatch random(seed);
  std::vector<OrderLine> lines = random.Lines(lineCount, 1 + lineCount / 6, placeCount);
  if (floorLevel) {
    for (OrderLine& line : lines)
      line.address.replace(6, 2, "01");
  }
  return lines;
}

}  // namespace trasor::testing
