/*
 * Builds the lists of nearest stops in both walking directions, with the reach that bounds what
 * each list leaves out. Costs to and from every other stop are gathered, cut by KeepNearest, then
 * measured by ReachOf, which relies on the ascending order the cut leaves. OpenPathNeighbours
 * derives its lists from a copy of finished ones.
 */
#include "shortest/NeighbourLists.h"

#include <algorithm>
#include <limits>

namespace trasor {

namespace {

constexpr double kEverything = std::numeric_limits<double>::infinity();

// Equal metres fall back to the stop number, so the cut among ties does not depend on the order of
// finding.
bool Nearer(const Neighbour& a, const Neighbour& b) {
  return a.metres < b.metres || (a.metres == b.metres && a.stop < b.stop);
}

}  // namespace

double ReachOf(const std::vector<Neighbour>& nearest, int wanted, int others) {
  // Tested first, since a complete list leaves nothing out: 4 entries of 4 others give infinity,
  // not the fourth's metres.
  if (static_cast<int>(nearest.size()) >= others)
    return kEverything;
  if (wanted <= 0 || static_cast<int>(nearest.size()) < wanted)
    return 0;
  // Entries past `wanted` do not raise the reach: metres 2, 5, 6, 9 with 3 wanted give 6.
  return nearest[static_cast<std::size_t>(wanted - 1)].metres;
}

void KeepNearest(std::vector<Neighbour>& found, int count) {
  // A negative count keeps nothing instead of wrapping to a huge size.
  const std::size_t keep = std::min(found.size(), static_cast<std::size_t>(std::max(count, 0)));
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(keep), found.end(),
                    Nearer);
  found.resize(keep);
}

NeighbourLists NearestNeighbours(const StopCosts& costs, int count) {
  const int n = costs.Stops();
  NeighbourLists lists;
  lists.wanted = std::min(count, n - 1);
  lists.successors.resize(static_cast<std::size_t>(n));
  lists.predecessors.resize(static_cast<std::size_t>(n));
  lists.successorReach.resize(static_cast<std::size_t>(n));
  lists.predecessorReach.resize(static_cast<std::size_t>(n));
  std::vector<Neighbour> out;
  std::vector<Neighbour> in;
  for (int x = 0; x < n; ++x) {
    out.clear();
    in.clear();
    for (int y = 0; y < n; ++y) {
      if (y == x)
        continue;
      // Both directions are priced, as a walk and its reverse may differ.
      out.push_back({y, costs(x, y)});
      in.push_back({y, costs(y, x)});
    }
    KeepNearest(out, lists.wanted);
    KeepNearest(in, lists.wanted);
    lists.successors[static_cast<std::size_t>(x)] = out;
    lists.predecessors[static_cast<std::size_t>(x)] = in;
    lists.successorReach[static_cast<std::size_t>(x)] = ReachOf(out, lists.wanted, n - 1);
    lists.predecessorReach[static_cast<std::size_t>(x)] = ReachOf(in, lists.wanted, n - 1);
  }
  return lists;
}

// The reach stays: a list only gains the start, and the lists into the start stand for all.
NeighbourLists OpenPathNeighbours(const NeighbourLists& roundTrip) {
  NeighbourLists open = roundTrip;
  const int n = static_cast<int>(open.successors.size());
  for (int x = 1; x < n; ++x) {
    std::vector<Neighbour>& list = open.successors[static_cast<std::size_t>(x)];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Neighbour& neighbour) { return neighbour.stop == 0; }),
               list.end());
    list.insert(list.begin(), Neighbour{0, 0.0});
  }
  // Into the start every stop costs 0: the lowest stop numbers stand for them all.
  std::vector<Neighbour>& intoStart = open.predecessors[0];
  intoStart.clear();
  for (int x = 1; x < n && static_cast<int>(intoStart.size()) < open.wanted; ++x)
    intoStart.push_back({x, 0.0});
  // Stops left out also cost 0 here, so no higher reach would hold.
  open.predecessorReach[0] = 0;
  return open;
}

}  // namespace trasor
