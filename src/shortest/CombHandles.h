#pragma once

#include <vector>

namespace trasor {

// The stop sets worth trying as the handles of combs, given the pairs that an LP's solution uses
// neither whole nor not at all (each pair once, stops 0..stops-1): every connected part of the
// graph of those pairs, and where such a part hangs together at single stops, each of its blocks
// (the parts that stay connected without any one stop) of three stops or more. In a solution of
// cycles of halves that meet at a stop, a violated comb's handle is one cycle, not the whole part.
std::vector<std::vector<int>> CombHandles(int stops,
                                          const std::vector<std::pair<int, int>>& fractional);

}  // namespace trasor
