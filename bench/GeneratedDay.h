#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SeededDraws.h"
#include "data/CellTable.h"

namespace trasor::bench {

// A day of orders as bench/make-day writes it, cell for cell (the same SplitMix64 sequence as
// the generated batches): 30 product families, each of 25 products stored within six sections
// of one aisle rack row; orders of 1 to 30 lines with many small ones and a few big ones (half
// of 1 to 4 lines, a third of 5 to 15, the rest of 16 to 30), four lines in five from the
// order's own family. Orders often share positions.
class GeneratedDay {
 public:
  static constexpr int kFamilies = 30;
  static constexpr int kProducts = 25;

  explicit GeneratedDay(std::uint64_t seed) : draws_(seed) {
    static const int kAisleRows[] = {1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 22};
    for (int f = 0; f < kFamilies; ++f) {
      const int row = kAisleRows[Below(14)];
      const int sections = row == 1 ? 34 : row == 19 ? 26 : 29;
      const int first = 1 + static_cast<int>(Below(static_cast<std::uint64_t>(sections - 5)));
      for (int p = 0; p < kProducts; ++p) {
        const int section = first + static_cast<int>(Below(6));
        const int slot = 1 + static_cast<int>(Below(3));
        const char letter = "abc"[Below(3)];
        char address[40];
        std::snprintf(address, sizeof address, "%02d-%02d-%02d%c", row, section, slot, letter);
        places_.emplace_back(address);
      }
    }
  }

  CellTable Lines(int orders) {
    CellTable table;
    for (int o = 0; o < orders; ++o) {
      const std::uint64_t kind = Below(100);
      const int lines = kind < 50   ? 1 + static_cast<int>(Below(4))
                        : kind < 85 ? 5 + static_cast<int>(Below(11))
                                    : 16 + static_cast<int>(Below(15));
      const int family = static_cast<int>(Below(kFamilies));
      std::vector<int> taken;
      for (int l = 0; l < lines; ++l) {
        const int f = Below(10) < 8 ? family : static_cast<int>(Below(kFamilies));
        const int p = static_cast<int>(Below(kProducts));
        const int pieces = 1 + static_cast<int>(Below(6));
        // A product drawn twice for one order is one line.
        if (std::find(taken.begin(), taken.end(), f * kProducts + p) != taken.end())
          continue;
        taken.push_back(f * kProducts + p);
        char product[16];
        std::snprintf(product, sizeof product, "F%02d-%02d", f, p);
        table.push_back({std::to_string(700000 + o),
                         places_[static_cast<std::size_t>(f * kProducts + p)], product,
                         std::string("Zboží ") + product, std::to_string(pieces)});
      }
    }
    return table;
  }

 private:
  std::uint64_t Below(std::uint64_t bound) { return draws_.Below(bound); }

  SeededDraws draws_;
  std::vector<std::string> places_;
};

}  // namespace trasor::bench
