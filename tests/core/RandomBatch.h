#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "RouteBatchFixture.h"
#include "data/CompilerWorkarounds.h"

namespace trasor::testing {

// Realistic batches: places of the aisle rows (1 to 5, 12 to 19 and 22) at sections 1 to 29 (rack
// row 1 to 34, rack row 19 to 26), slots 1 to 5, letters a to c; now and then a boundary place of
// the cross rows 07, 08, 10 and 11; orders that share positions.
class RandomBatch {
 public:
  explicit RandomBatch(std::uint32_t seed) : random_(seed) {}

  std::string Place() {
    if (Below(100) < 6)
      return CrossRowPlace();
    static const int kAisleRows[] = {1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 22};
    const int row = kAisleRows[Below(14)];
    const int lastSection = row == 1 ? 34 : row == 19 ? 26 : 29;
    // The draws one by one, in the order the batches were first drawn in: the order in which a
    // call's arguments are worked out differs between compilers.
    const char letter = "abc"[Below(3)];
    const int slot = 1 + Below(5);
    const int section = 1 + Below(lastSection);
    return Address(row, section, slot, letter);
  }

  // lineCount lines of orderCount orders over at most placeCount distinct places. GCC 12 reports
  // its false -Wrestrict where the inlined order names are moved at the end of the function.
  TRASOR_GCC12_FALSE_RESTRICT_BEGIN
  std::vector<OrderLine> Lines(int lineCount, int orderCount, int placeCount) {
    std::vector<std::string> places;
    for (int i = 0; i < placeCount; ++i)
      places.push_back(Place());
    std::vector<OrderLine> lines;
    for (int i = 0; i < lineCount; ++i) {
      lines.push_back({"O" + std::to_string(1 + Below(orderCount)),
                       places[static_cast<std::size_t>(Below(placeCount))]});
    }
    return lines;
  }
  TRASOR_GCC12_FALSE_RESTRICT_END

  int Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint32_t>(bound)); }

  static std::string Address(int row, int section, int slot, char letter) {
    TRASOR_GCC12_FALSE_RESTRICT_BEGIN
    return TwoDigits(row) + "-" + TwoDigits(section) + "-" + TwoDigits(slot) + letter;
    TRASOR_GCC12_FALSE_RESTRICT_END
  }

 private:
  static std::string TwoDigits(int value) {
    TRASOR_GCC12_FALSE_RESTRICT_BEGIN
    return (value < 10 ? "0" : "") + std::to_string(value);
    TRASOR_GCC12_FALSE_RESTRICT_END
  }

  // Map places of rows 07 and 08 (sections 1 to 7), 10 (2 to 5) and 11 (section 1).
  std::string CrossRowPlace() {
    static const int kRows[] = {7, 8, 10, 11};
    const int row = kRows[Below(4)];
    int section = 1;
    if (row == 7 || row == 8)
      section = 1 + Below(7);
    if (row == 10)
      section = 2 + Below(4);
    const char letter = "abc"[Below(3)];
    const int slot = 1 + Below(5);
    return Address(row, section, slot, letter);
  }

  std::mt19937 random_;
};

}  // namespace trasor::testing
