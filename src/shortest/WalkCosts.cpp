#include "shortest/WalkCosts.h"

#include "data/Errors.h"

namespace trasor {

// The table is sized from the member vertexOf_, declared before it, because the parameter has been
// moved from by then.
WalkCosts::WalkCosts(const WalkDistances& walks, std::vector<int> vertexOf)
    : walks_(walks),
      legs_(walks.Graph().AisleLegs()),
      vertexOf_(std::move(vertexOf)),
      rememberedShift_(64 - RememberedBits(vertexOf_.size())),
      remembered_(std::size_t{1} << (64 - rememberedShift_)) {
  const RoutingGraph& graph = walks.Graph();
  for (const int v : vertexOf_) {
    StopFacts facts;
    facts.vertex = v;
    facts.toHubs = walks.ToHubs(v);
    if (facts.toHubs == nullptr)
      throw InternalError("no walk leaves " + graph.Vertex(v).pozice);
    facts.hub = walks.HubOf(v);
    facts.aisle = graph.Vertex(v).ulice;
    facts.portals = facts.aisle != 0 && walks.Aisles().HasPortals(facts.aisle);
    facts.place = &graph.Place(v);
    // An index, not a pointer, because entries_ may reallocate as later stops add theirs.
    facts.firstEntry = static_cast<int>(entries_.size());
    for (const WalkDistances::Access& access : walks.AccessOf(v))
      entries_.push_back({access.hub, access.in});
    facts.entryCount = static_cast<int>(entries_.size()) - facts.firstEntry;
    facts_.push_back(facts);
  }
}

// Twice as many slots as there are ordered pairs keeps collisions rare, between 1,024 slots
// (16 KiB) and 2^16 (1 MiB). A larger table misses the core's own caches: on 3,538 positions
// with 10,000 kicks a route, 2^18 slots made the whole run 10-20 % slower than 2^16, its
// extra hits costing more than the walks they save.
int WalkCosts::RememberedBits(std::size_t stops) {
  constexpr int kFewest = 10;
  constexpr int kMost = 16;
  const std::size_t pairs = stops * stops;
  int bits = kFewest;
  while (bits < kMost && (std::size_t{1} << bits) < 2 * pairs)
    ++bits;
  return bits;
}

double WalkCosts::Walk(int from, int to) const {
  const StopFacts& a = facts_[static_cast<std::size_t>(from)];
  const StopFacts& b = facts_[static_cast<std::size_t>(to)];
  // The row already holds the shortest walk to a hub, so no entry is added.
  if (b.hub >= 0)
    return a.toHubs[b.hub];
  double best = WalkDistances::kUnreached;
  // Here b is no hub, so the direct leg joins two non-hub positions of one aisle.
  if (a.hub < 0 && a.aisle == b.aisle)
    best =
        a.portals ? walks_.Aisles().Metres(a.vertex, b.vertex) : legs_.Metres(*a.place, *b.place);
  const Entry* entry = &entries_[static_cast<std::size_t>(b.firstEntry)];
  for (int k = 0; k < b.entryCount; ++k, ++entry) {
    // 12 m to the hub and 5 m in make 17, which beats a direct leg of 20.
    const double through = a.toHubs[entry->hub] + entry->in;
    best = through < best ? through : best;
  }
  return best;
}

}  // namespace trasor
