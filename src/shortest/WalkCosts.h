#pragma once

#include <vector>

#include "shortest/StopCosts.h"
#include "shortest/WalkDistances.h"

namespace trasor {

// The costs between the stops of a batch: the shortest walks between their places, worked out
// for each pair when asked (a few lookups through the hubs, or the direct aisle leg). Stop i
// stands at vertex vertexOf[i] of the walks' graph; every stop must be reached from the start.
class WalkCosts final : public StopCosts {
 public:
  WalkCosts(const WalkDistances& walks, std::vector<int> vertexOf);

  int Stops() const override { return static_cast<int>(facts_.size()); }
  double operator()(int from, int to) const override {
    if (from == to)
      return 0;
    const StopFacts& a = facts_[static_cast<std::size_t>(from)];
    const StopFacts& b = facts_[static_cast<std::size_t>(to)];
    if (b.hub >= 0)
      return a.toHubs[b.hub];
    double best = WalkDistances::kUnreached;
    if (a.hub < 0 && a.aisle == b.aisle)
      best =
          a.portals ? walks_.Aisles().Metres(a.vertex, b.vertex) : AisleMetres(*a.place, *b.place);
    for (const WalkDistances::Access& access : *b.access) {
      const double through = a.toHubs[access.hub] + access.in;
      best = through < best ? through : best;
    }
    return best;
  }

  const WalkDistances& Walks() const { return walks_; }
  int VertexOf(int stop) const { return vertexOf_[static_cast<std::size_t>(stop)]; }

 private:
  struct StopFacts {
    int vertex = 0;
    const double* toHubs = nullptr;  // metres from the stop to every hub
    int hub = -1;                    // the stop's own hub, or -1
    int aisle = 0;
    bool portals = false;  // the stop's aisle has portals (AisleWalks)
    const PlaceFacts* place = nullptr;
    const std::vector<WalkDistances::Access>* access = nullptr;
  };

  const WalkDistances& walks_;
  std::vector<int> vertexOf_;
  std::vector<StopFacts> facts_;
};

}  // namespace trasor
