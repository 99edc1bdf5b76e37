#include "route/uHrany.h"

#include <algorithm>

#include "data/ListIndex.h"

namespace trasor {

void TSeznamh::AddHrana(int z, int dO, float delka) {
  edges_.push_back(THrana{delka, z, dO});
}

int TSeznamh::Count() const {
  return static_cast<int>(edges_.size());
}

int TSeznamh::GetZ(int i) const {
  return CheckedAt(edges_, i, "edges").Z;
}

int TSeznamh::GetDo(int i) const {
  return CheckedAt(edges_, i, "edges").Do;
}

// Reversing and then sorting stably puts equal costs in the reverse of their order of addition,
// the order the planner's selection scheme gives, in O(n log n).
void TSeznamh::SortByDelka() {
  if (edges_.size() < 2)
    return;
  std::reverse(edges_.begin(), edges_.end());
  std::stable_sort(edges_.begin(), edges_.end(),
                   [](const THrana& x, const THrana& y) { return x.Delka < y.Delka; });
}

}  // namespace trasor
