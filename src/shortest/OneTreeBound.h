#pragma once

#include <vector>

#include "data/ProgressHook.h"
#include "shortest/NeighbourLists.h"
#include "shortest/StopCosts.h"

namespace trasor {

struct BoundOptions {
  bool openPath = false;  // a path from stop 0 that ends anywhere, instead of a round trip
  double upperBound = 0;  // the length of the best route found: steers the step lengths
  int steps = 100;        // subgradient steps
  // Penalties to begin with (one per stop), e.g. those of a bound of the other kind; none: 0.
  const std::vector<double>* startPenalties = nullptr;
  const ProgressHook* progress = nullptr;  // a stop ends the steps with the best bound so far
  double progressFrom = 0;
  double progressSpan = 1;
};

// A lower bound in metres on every route from stop 0 through all stops: the Held-Karp bound, a
// minimum 1-tree under node penalties that subgradient steps adjust (Held, Karp; Volgenant,
// Jonker).
//
// The costs are taken both ways at their cheaper direction, which no directed route can beat. The
// trees are built on the sparse graph of the neighbour lists, and the bound stays a bound all the
// same: an edge that no list holds is at least as long as the reach of the lists at both its ends
// (NeighbourLists), so it is replaced by the lower stand-in (reach(u) + reach(v)) / 2 plus the
// penalties, and a tree under those is never heavier than the true minimum tree. All stand-ins of
// that form are covered by the star from the stop whose stand-in part is smallest, so the sparse
// graph and that star suffice. For the open path a dummy stop is joined to stop 0 and, free, to
// any stop: the path from 0 closed through it is a round trip.
//
// The sparse graph the trees are built on: every pair that one of the lists holds, at the cheaper
// of its two directions, and the reach of every stop's lists. Built once, it serves the bounds of
// both kinds.
class BoundGraph {
 public:
  struct Edge {
    int to = 0;
    double metres = 0;  // min(c(u, v), c(v, u))
  };

  BoundGraph(const StopCosts& costs, const NeighbourLists& lists);

  int Stops() const { return n_; }
  long long Edges() const { return static_cast<long long>(edges_.size()); }
  const Edge* Begin(int u) const { return edges_.data() + begin_[static_cast<std::size_t>(u)]; }
  const Edge* End(int u) const { return edges_.data() + begin_[static_cast<std::size_t>(u) + 1]; }
  // Every stop that is no neighbour of u lies at least this far from u, either way.
  double Reach(int u) const { return reach_[static_cast<std::size_t>(u)]; }

 private:
  int n_;
  std::vector<int> begin_;
  std::vector<Edge> edges_;
  std::vector<double> reach_;
};

// Any penalties give a valid bound; the steps only raise it. The result is the best one met, with
// the penalties that gave it.
struct LowerBound {
  double metres = 0;
  std::vector<double> penalties;
};
LowerBound OneTreeLowerBound(const BoundGraph& graph, const BoundOptions& options);
LowerBound OneTreeLowerBound(const StopCosts& costs, const NeighbourLists& lists,
                             const BoundOptions& options);

}  // namespace trasor
