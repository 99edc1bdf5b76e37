#include "shortest/WalkDistances.h"

#include <algorithm>
#include <cmath>

#include "data/Errors.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

// Two walks whose lengths differ by less than this are taken as equally long (sums of the same
// edges in another order).
constexpr double kSameLength = 1e-9;  // metres
// Walks of one length in metres whose single-precision legs round differently differ by a few
// millionths of a metre; among those a walk prefers fewer legs.
constexpr double kSameWalk = 1e-5;  // metres

bool IsHub(const RoutingVertex& vertex) {
  return vertex.onMap;  // the start, the end places and the batch positions the map holds
}

}  // namespace

WalkDistances::WalkDistances(const RoutingGraph& graph) : graph_(graph), aisles_(graph) {
  FindHubs();
  WalkBetweenHubs();
  ConnectPositions();
}

double WalkDistances::Leg(int u, int v) const {
  const double edge = graph_.Edge(u, v);
  const int aisle = graph_.Vertex(u).ulice;
  if (aisle == 0 || graph_.Vertex(v).ulice != aisle || !aisles_.HasPortals(aisle))
    return edge;
  return std::min(edge, aisles_.Metres(u, v));
}

void WalkDistances::AppendLeg(std::vector<int>& walk, int u, int v) const {
  const int aisle = graph_.Vertex(u).ulice;
  if (aisle != 0 && graph_.Vertex(v).ulice == aisle && aisles_.HasPortals(aisle) &&
      aisles_.Metres(u, v) < static_cast<double>(graph_.Edge(u, v)) - kSameLength) {
    aisles_.AppendWalk(walk, u, v);
    return;
  }
  walk.push_back(v);
}

void WalkDistances::FindHubs() {
  const int n = graph_.VertexCount();
  hubOf_.assign(static_cast<std::size_t>(n), -1);
  for (int v = 0; v < n; ++v) {
    if (IsHub(graph_.Vertex(v))) {
      hubOf_[static_cast<std::size_t>(v)] = static_cast<int>(hubs_.size());
      hubs_.push_back(v);
    }
  }
  hubCount_ = static_cast<int>(hubs_.size());
}

// Floyd-Warshall over the hubs: the graph among them is nearly complete (every two map places are
// one map leg apart), so the dense triple loop is the quickest way to all their walks.
void WalkDistances::WalkBetweenHubs() {
  const std::size_t h = static_cast<std::size_t>(hubCount_);
  hubEdges_.assign(h * h, kUnreached);
  for (std::size_t i = 0; i < h; ++i) {
    for (std::size_t j = 0; j < h; ++j)
      hubEdges_[i * h + j] = Leg(hubs_[i], hubs_[j]);
  }
  hubMetres_ = hubEdges_;
  for (std::size_t k = 0; k < h; ++k) {
    const double* viaK = &hubMetres_[k * h];
    for (std::size_t i = 0; i < h; ++i) {
      double* fromI = &hubMetres_[i * h];
      const double toK = fromI[k];
      if (toK == kUnreached)
        continue;
      for (std::size_t j = 0; j < h; ++j) {
        const double through = toK + viaK[j];
        fromI[j] = through < fromI[j] ? through : fromI[j];
      }
    }
  }
  hubMetresInto_.resize(h * h);
  for (std::size_t i = 0; i < h; ++i) {
    for (std::size_t j = 0; j < h; ++j)
      hubMetresInto_[j * h + i] = hubMetres_[i * h + j];
  }
}

// Each position of an aisle without a map place gets its access places - the end places of its
// aisle at its own slot (at every slot in an aisle with portals, whose walks pass places of other
// slots) and the map places of the aisle that the batch holds - and its walks to every hub
// through the cheapest of them.
void WalkDistances::ConnectPositions() {
  const int n = graph_.VertexCount();
  const std::size_t h = static_cast<std::size_t>(hubCount_);
  access_.assign(static_cast<std::size_t>(n), {});
  toHubsRow_.assign(static_cast<std::size_t>(n), -1);
  std::vector<std::vector<int>> hubsOfAisle(8);
  for (int hub = 0; hub < hubCount_; ++hub) {
    const int aisle = graph_.Vertex(hubs_[static_cast<std::size_t>(hub)]).ulice;
    if (aisle >= 1 && aisle <= 7)
      hubsOfAisle[static_cast<std::size_t>(aisle)].push_back(hub);
  }
  int rows = 0;
  for (int v = 0; v < n; ++v) {
    const RoutingVertex& vertex = graph_.Vertex(v);
    if (HubOf(v) >= 0 || vertex.ulice < 1 || vertex.ulice > 7)
      continue;
    const int endSlot = RoutingGraph::EndSlotFor(graph_.Place(v).slot);
    const bool portals = aisles_.HasPortals(vertex.ulice);
    for (const int hub : hubsOfAisle[static_cast<std::size_t>(vertex.ulice)]) {
      const int y = hubs_[static_cast<std::size_t>(hub)];
      // The same end place at the position's own slot is never farther.
      if (graph_.Vertex(y).endPlace && graph_.Place(y).slot != endSlot && !portals)
        continue;
      access_[static_cast<std::size_t>(v)].push_back({hub, Leg(v, y), Leg(y, v)});
    }
    toHubsRow_[static_cast<std::size_t>(v)] = rows++;
  }
  toHubs_.assign(static_cast<std::size_t>(rows) * h, kUnreached);
  for (int v = 0; v < n; ++v) {
    const int row = toHubsRow_[static_cast<std::size_t>(v)];
    if (row < 0)
      continue;
    double* out = &toHubs_[static_cast<std::size_t>(row) * h];
    for (const Access& access : access_[static_cast<std::size_t>(v)]) {
      const double* fromHub = HubRow(access.hub);
      for (std::size_t j = 0; j < h; ++j) {
        const double through = access.out + fromHub[j];
        out[j] = through < out[j] ? through : out[j];
      }
    }
  }
}

const double* WalkDistances::ToHubs(int v) const {
  const int hub = HubOf(v);
  if (hub >= 0)
    return HubRow(hub);
  const int row = toHubsRow_[static_cast<std::size_t>(v)];
  if (row < 0)
    return nullptr;
  return &toHubs_[static_cast<std::size_t>(row) * static_cast<std::size_t>(hubCount_)];
}

double WalkDistances::Metres(int u, int v) const {
  if (u < 0 || u >= graph_.VertexCount() || v < 0 || v >= graph_.VertexCount())
    throw InternalError("walk place out of range");
  if (u == v)
    return 0;
  const double* fromU = ToHubs(u);
  if (fromU == nullptr)
    return kUnreached;
  const int hubV = HubOf(v);
  if (hubV >= 0)
    return fromU[hubV];
  double best = kUnreached;
  if (HubOf(u) < 0 && graph_.Vertex(u).ulice == graph_.Vertex(v).ulice)
    best = Leg(u, v);
  for (const Access& access : access_[static_cast<std::size_t>(v)])
    best = std::min(best, fromU[access.hub] + access.in);
  return best;
}

bool WalkDistances::Reaches(int u, int v) const {
  return Metres(u, v) < kUnreached;
}

// The next hub after `from` on a shortest walk to `to`: among the hubs w with the least
// edge(from, w) + d(w, to) - equal within the rounding of single-precision legs - `to` itself,
// else the one farthest away (a walk of fewer legs), else the lowest index. Hubs already on the
// walk are passed over, so walks along edges of length 0 cannot circle.
int WalkDistances::NextHub(int from, int to, const std::vector<char>& onWalk) const {
  const std::size_t h = static_cast<std::size_t>(hubCount_);
  const double* edges = &hubEdges_[static_cast<std::size_t>(from) * h];
  const auto through = [&](int w) { return edges[static_cast<std::size_t>(w)] + HubRow(w)[to]; };
  const auto open = [&](int w) {
    return w != from && !onWalk[static_cast<std::size_t>(w)] &&
           edges[static_cast<std::size_t>(w)] != kUnreached;
  };
  double least = kUnreached;
  for (int w = 0; w < hubCount_; ++w) {
    if (open(w))
      least = std::min(least, through(w));
  }
  int best = -1;
  for (int w = 0; w < hubCount_; ++w) {
    if (!open(w) || through(w) > least + kSameWalk)
      continue;
    if (w == to)
      return w;
    if (best < 0 || edges[static_cast<std::size_t>(w)] > edges[static_cast<std::size_t>(best)])
      best = w;
  }
  return best;
}

std::vector<int> WalkDistances::HubWalk(int from, int to) const {
  std::vector<int> walk{hubs_[static_cast<std::size_t>(from)]};
  std::vector<char> onWalk(static_cast<std::size_t>(hubCount_), 0);
  onWalk[static_cast<std::size_t>(from)] = 1;
  int at = from;
  while (at != to) {
    const int next = NextHub(at, to, onWalk);
    if (next < 0)
      throw InternalError("no walk left from " + graph_.Vertex(walk.back()).pozice);
    onWalk[static_cast<std::size_t>(next)] = 1;
    AppendLeg(walk, hubs_[static_cast<std::size_t>(at)], hubs_[static_cast<std::size_t>(next)]);
    at = next;
  }
  return walk;
}

// The decomposition that Metres takes: the direct leg, or the cheapest exit of u (u itself when it
// is a hub), the walk between hubs, and the entry of v (v itself when it is a hub).
std::vector<int> WalkDistances::Walk(int u, int v) const {
  const double metres = Metres(u, v);
  if (metres == kUnreached)
    return {};
  if (u == v)
    return {u};
  const int hubU = HubOf(u);
  const int hubV = HubOf(v);
  if (hubU >= 0 && hubV >= 0)
    return HubWalk(hubU, hubV);
  if (hubU < 0 && hubV < 0 && graph_.Vertex(u).ulice == graph_.Vertex(v).ulice &&
      Leg(u, v) <= metres + kSameLength) {
    std::vector<int> walk{u};
    AppendLeg(walk, u, v);
    return walk;
  }
  std::vector<Access> exits;
  if (hubU >= 0)
    exits.push_back({hubU, 0, 0});
  else
    exits = access_[static_cast<std::size_t>(u)];
  std::vector<Access> entries;
  if (hubV >= 0)
    entries.push_back({hubV, 0, 0});
  else
    entries = access_[static_cast<std::size_t>(v)];
  const Access* bestExit = nullptr;
  const Access* bestEntry = nullptr;
  double best = kUnreached;
  for (const Access& exit : exits) {
    for (const Access& entry : entries) {
      const double through = exit.out + HubRow(exit.hub)[entry.hub] + entry.in;
      if (through < best - kSameLength) {
        best = through;
        bestExit = &exit;
        bestEntry = &entry;
      }
    }
  }
  if (bestExit == nullptr)
    throw InternalError("no walk from " + graph_.Vertex(u).pozice);
  const int exitVertex = hubs_[static_cast<std::size_t>(bestExit->hub)];
  std::vector<int> walk{u};
  if (hubU < 0)
    AppendLeg(walk, u, exitVertex);
  const std::vector<int> between = HubWalk(bestExit->hub, bestEntry->hub);
  walk.insert(walk.end(), between.begin() + 1, between.end());
  if (hubV < 0)
    AppendLeg(walk, walk.back(), v);
  return walk;
}

}  // namespace trasor
