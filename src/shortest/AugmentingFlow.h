#pragma once

#include <cstddef>
#include <vector>

namespace trasor {

// A maximum flow by shortest augmenting paths (Edmonds-Karp) on arcs that each have their
// residual twin next to them (arc 2k and 2k + 1), the minimum cuts of the LP's cut searches
// are read off it. The paths go breadth first in the order the arcs were added, so the same
// network always gives the same flow and the same cut.
class AugmentingFlow {
 public:
  explicit AugmentingFlow(int vertices);

  // An arc of `capacity` from `from` to `to`, and its twin the other way with none.
  void AddArc(int from, int to, double capacity);
  std::size_t ArcCount() const { return arcs_.size(); }
  // Every arc at its capacity again, the arcs added after the first `arcs` gone.
  void Restore(std::size_t arcs);

  // One shortest path from `source` to `sink` along arcs with more than `least` left, pushed
  // by what it carries but at most `most`; 0 when no path is left. Afterwards Reached tells
  // what the path's search got to: once no path is left, the source side of a minimum cut.
  double Augment(int source, int sink, double least, double most);
  bool Reached(int v) const { return via_[static_cast<std::size_t>(v)] != kUnreached; }

  int From(std::size_t arc) const { return arcs_[arc ^ 1].to; }
  int To(std::size_t arc) const { return arcs_[arc].to; }
  double Capacity(std::size_t arc) const { return arcs_[arc].capacity; }

 private:
  static constexpr int kUnreached = -1;
  static constexpr int kSource = -2;
  struct Arc {
    int to = 0;
    double capacity = 0;  // as given
    double left = 0;      // what the flow leaves of it
  };

  std::vector<std::vector<int>> out_;  // each vertex's arcs, in the order added
  std::vector<Arc> arcs_;
  std::vector<int> via_;  // the arc each vertex was reached by in the last search
};

}  // namespace trasor
