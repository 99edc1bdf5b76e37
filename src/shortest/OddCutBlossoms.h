#pragma once

#include <utility>
#include <vector>

namespace trasor {

// A pair of stops and how much of it an LP's solution uses, both directions together.
struct PairUse {
  int a = 0;
  int b = 0;
  double use = 0;
};

// A 2-matching blossom: a handle of stops and an odd number (three or more) of pairs leaving it,
// its teeth. Every round trip through three stops or more uses each pair at most once and every
// stop twice, so it leaves the handle an even number of times: it cannot use exactly the teeth
// and nothing else across the handle's border, and uses at most |handle| + (teeth - 1) / 2 of the
// pairs within the handle and the teeth. Teeth may share stops.
struct Blossom {
  std::vector<int> handle;                 // in rising order, the smaller side of the cut
  std::vector<std::pair<int, int>> teeth;  // (inside, outside)
  double violation = 0;                    // by how much the solution breaks it
};

// The blossoms the pairs' use violates, after Letchford, Reinelt and Theis: minimum cuts by
// Gusfield's n - 1 flows over the pairs weighed min(use, 1 - use), and on each cut the teeth that
// cost least, the pairs used more than half, made odd by the cheapest change. Their exact method
// takes the cuts of a Gomory-Hu tree; these are the flows' own minimum cuts, which hold the
// blossoms of the LP's points seen here. Each handle is given once, most violated first. Cuts
// with fewer than three teeth are left out, as the subtour cuts hold them. Work: n - 1 flows on
// the pairs given.
std::vector<Blossom> ViolatedBlossoms(int stops, const std::vector<PairUse>& pairs);

}  // namespace trasor
