#pragma once

#include <vector>

namespace trasor {

// A pair of stops and how much of it an LP's solution uses, both directions together.
struct PairUse {
  int u = 0;
  int v = 0;
  double use = 0;
};

// A tooth of a comb: its stops, and how much of the pairs' use leaves them.
struct CombTooth {
  std::vector<int> stops;  // rising
  double leaving = 0;
};

// Teeth for a comb on `handle`: for every stop u of the handle that a used pair leaves it by,
// the smallest set of stops that holds u, the stop at the other end of its most used such pair,
// and no other stop of the handle, among those that the least use leaves (a minimum cut on the
// pairs' use, its side nearest u). Where the LP walks a half cycle whose stops lead on by whole
// pairs, by other cycles of halves or by paths back into the cycle, the teeth are those paths and
// cycles, not the single pairs the LP uses whole: a comb of them cuts off solutions of chained
// half cycles that no comb of pairs does. At most one tooth per stop of the handle, unordered.
std::vector<CombTooth> CombTeeth(int stops, const std::vector<PairUse>& pairs,
                                 const std::vector<int>& handle);

}  // namespace trasor
