#pragma once

#include <vector>

#include "shortest/RoutingGraph.h"

namespace trasor {

// Shortest walks between all places of a routing graph: d(u, v) in metres, the shortest sum of
// the single-precision edge lengths along a walk from u to v, and the walk itself.
class WalkDistances {
 public:
  explicit WalkDistances(const RoutingGraph& graph);

  // Metres from u to v; infinity when no walk leads there.
  double Metres(int u, int v) const;
  bool Reaches(int u, int v) const;
  // The places of a shortest walk from u to v, both included; empty when v is not reached.
  std::vector<int> Walk(int u, int v) const;

 private:
  double& At(int u, int v) {
    return metres_[static_cast<std::size_t>(u) * static_cast<std::size_t>(n_) +
                   static_cast<std::size_t>(v)];
  }
  double At(int u, int v) const {
    return metres_[static_cast<std::size_t>(u) * static_cast<std::size_t>(n_) +
                   static_cast<std::size_t>(v)];
  }
  void CheckVertex(int v) const;
  int NextPlace(int from, int to, const std::vector<char>& onWalk) const;

  const RoutingGraph& graph_;
  int n_;
  std::vector<double> metres_;  // row-major, n_ x n_
};

}  // namespace trasor
