#pragma once

#include <optional>
#include <vector>

namespace trasor {

// A tour the search priced that fits every cap: its orders, ascending, and its effort.
struct PricedColumn {
  std::vector<int> orders;
  long double effortMin = 0;
  bool inStart = false;  // one of the tours of a split known to hold every order once
};

// The tours among `columns` that hold every one of `orders` exactly once at the least total
// effort, as far as `work` branch-and-bound steps find it, starting from the split of the
// columns marked `inStart` where they hold every order once; nullopt where no choice is found.
// Counted in steps, never timed, so one day picks the same tours on every machine.
std::optional<std::vector<std::vector<int>>> CheapestPartition(
    const std::vector<PricedColumn>& columns, const std::vector<int>& orders, long long work);

}  // namespace trasor
