#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "SeededDraws.h"
#include "data/CellTable.h"

namespace trasor::bench {

// The batches of bench/make-batch, cell for cell: the same SplitMix64 sequence, the same places
// (aisle rack rows at their sections, slots 1 to 3, one line in sixteen at a map place of the
// cross rows) and the same order numbers, so a benchmark and a CSV of one seed are one batch.
class GeneratedBatch {
 public:
  explicit GeneratedBatch(std::uint64_t seed) : draws_(seed) {}

  CellTable Lines(int lines, int orders) {
    CellTable table;
    for (int i = 0; i < lines; ++i) {
      const long long order = 500000 + static_cast<long long>(i) * orders / lines;
      const std::string address = Place();
      const int pieces = 1 + static_cast<int>(Below(6));
      char product[16];
      std::snprintf(product, sizeof product, "%03d %03d", i / 1000, i % 1000);
      table.push_back({std::to_string(order), address, product, "Zboží " + std::to_string(i),
                       std::to_string(pieces)});
    }
    return table;
  }

 private:
  std::uint64_t Below(std::uint64_t bound) { return draws_.Below(bound); }

  std::string Place() {
    static const int kAisleRows[] = {1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 22};
    struct CrossRow {
      int row, first, last;
    };
    static const CrossRow kCrossRows[] = {{7, 1, 7}, {8, 1, 7}, {10, 2, 5}, {11, 1, 1}};
    int row = 0;
    int section = 0;
    if (Below(16) == 0) {
      const CrossRow& cross = kCrossRows[Below(4)];
      row = cross.row;
      section = cross.first +
                static_cast<int>(Below(static_cast<std::uint64_t>(cross.last - cross.first + 1)));
    } else {
      row = kAisleRows[Below(14)];
      section = 1 + static_cast<int>(Below(row == 1 ? 34 : row == 19 ? 26 : 29));
    }
    const int slot = 1 + static_cast<int>(Below(3));
    const char letter = "abc"[Below(3)];
    char address[40];  // room for any int in each field, so the compiler can prove no cut
    std::snprintf(address, sizeof address, "%02d-%02d-%02d%c", row, section, slot, letter);
    return address;
  }

  SeededDraws draws_;
};

}  // namespace trasor::bench
