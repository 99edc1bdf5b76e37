#include "shortest/WalkDistances.h"

#include <cmath>
#include <limits>

#include "data/Errors.h"
#include "data/NumberText.h"

namespace trasor {

namespace {

constexpr double kUnreached = std::numeric_limits<double>::infinity();
// Two walks whose lengths differ by less than this are taken as equally long (sums of the same
// edges in another order).
constexpr double kSameLength = 1e-9;  // metres

}  // namespace

// Floyd-Warshall over all places: the graph is close to complete within each aisle and among the
// map places, and a batch of a few hundred positions has a few hundred places, so the dense
// triple loop is the quickest way to all walks between them.
WalkDistances::WalkDistances(const RoutingGraph& graph)
    : graph_(graph),
      n_(graph.VertexCount()),
      metres_(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_)) {
  for (int u = 0; u < n_; ++u) {
    const std::span<const float> edges = graph.EdgesFrom(u);
    for (int v = 0; v < n_; ++v)
      At(u, v) = edges[static_cast<std::size_t>(v)];
  }
  for (int k = 0; k < n_; ++k) {
    const double* viaK = &metres_[static_cast<std::size_t>(k) * static_cast<std::size_t>(n_)];
    for (int u = 0; u < n_; ++u) {
      double* fromU = &metres_[static_cast<std::size_t>(u) * static_cast<std::size_t>(n_)];
      const double toK = fromU[k];
      if (toK == kUnreached)
        continue;
      for (int v = 0; v < n_; ++v) {
        const double through = toK + viaK[v];
        fromU[v] = through < fromU[v] ? through : fromU[v];
      }
    }
  }
}

void WalkDistances::CheckVertex(int v) const {
  if (v < 0 || v >= n_)
    throw InternalError("walk place " + FormatInt(v) + " out of range");
}

double WalkDistances::Metres(int u, int v) const {
  CheckVertex(u);
  CheckVertex(v);
  return At(u, v);
}

bool WalkDistances::Reaches(int u, int v) const {
  return Metres(u, v) < kUnreached;
}

// The next place after `from` on a shortest walk to `to`: the neighbour w that minimises
// edge(from, w) + d(w, to), `to` itself first among equals, then the lowest index. Places already
// on the walk are passed over, so walks along edges of length 0 cannot circle.
int WalkDistances::NextPlace(int from, int to, const std::vector<char>& onWalk) const {
  const std::span<const float> edges = graph_.EdgesFrom(from);
  int best = -1;
  double bestMetres = kUnreached;
  for (int w = 0; w < n_; ++w) {
    const float edge = edges[static_cast<std::size_t>(w)];
    if (w == from || onWalk[static_cast<std::size_t>(w)] || edge == RoutingGraph::kNoEdge)
      continue;
    const double metres = edge + At(w, to);
    if (metres < bestMetres - kSameLength ||
        (w == to && std::fabs(metres - bestMetres) <= kSameLength)) {
      best = w;
      bestMetres = metres;
    }
  }
  return best;
}

std::vector<int> WalkDistances::Walk(int u, int v) const {
  if (!Reaches(u, v))
    return {};
  std::vector<int> walk{u};
  std::vector<char> onWalk(static_cast<std::size_t>(n_), 0);
  onWalk[static_cast<std::size_t>(u)] = 1;
  while (walk.back() != v) {
    const int next = NextPlace(walk.back(), v, onWalk);
    if (next < 0)
      throw InternalError("no walk left from " + graph_.Vertex(walk.back()).pozice);
    onWalk[static_cast<std::size_t>(next)] = 1;
    walk.push_back(next);
  }
  return walk;
}

}  // namespace trasor
