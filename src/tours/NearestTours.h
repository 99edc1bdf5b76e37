#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace trasor {

// The tours of the `most` smallest ranks, smallest first, from (rank, tour) pairs; ties go to the
// lower tour number, so the choice is the same on every machine. The searches rank the tours an
// order may go to by -(positions shared × 8 + aisles shared).
inline std::vector<int> NearestTours(std::vector<std::pair<int, int>> ranked, std::size_t most) {
  const std::size_t keep = std::min(most, ranked.size());
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(keep),
                    ranked.end());
  std::vector<int> chosen;
  chosen.reserve(keep);
  for (std::size_t i = 0; i < keep; ++i)
    chosen.push_back(ranked[i].second);
  return chosen;
}

}  // namespace trasor
