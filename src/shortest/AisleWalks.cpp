/*
 * Groups the graph's vertices by aisle once and precomputes, for aisles with portals, the tables
 * that later turn a distance or path query into a scan over the portals. Build runs per aisle
 * after the grouping is complete and fills its tables in order: single legs into and out of
 * portals, walks between portals, then walks from each place. Metres takes the minimum from these
 * tables, and AppendWalk calls it first, then looks for the portal that reaches the same length
 * and unrolls the stored hops. The graph is held by reference and must outlive the object.
 */
#include "shortest/AisleWalks.h"

#include <limits>

#include "data/Errors.h"

namespace trasor {

namespace {

constexpr double kUnreached = std::numeric_limits<double>::infinity();
// Two walks whose lengths differ by less than this are taken as equally long.
constexpr double kSameLength = 1e-9;  // metres
constexpr int kAisles = 7;

}  // namespace

// Aisles count from 1, so aisles_ has one entry more than there are aisles and entry 0 stays
// empty. Vertices outside aisles 1 to 7 keep kNoPlace and have no row in the tables.
AisleWalks::AisleWalks(const RoutingGraph& graph)
    : graph_(graph),
      localIndex_(static_cast<std::size_t>(graph.VertexCount()), kNoPlace),
      aisles_(kAisles + 1) {
  for (int v = 0; v < graph.VertexCount(); ++v) {
    const int aisle = graph.Vertex(v).ulice;
    if (aisle < 1 || aisle > kAisles)
      continue;
    AisleTables& tables = aisles_[static_cast<std::size_t>(aisle)];
    // The size before the push is the index the vertex is about to get, so places[localIndex_[v]]
    // == v holds afterwards.
    localIndex_[static_cast<std::size_t>(v)] = static_cast<int>(tables.places.size());
    tables.places.push_back(v);
    if (graph.Place(v).foldsBack)
      tables.portals.push_back(v);
  }
  for (int aisle = 1; aisle <= kAisles; ++aisle)
    Build(aisle);
}

void AisleWalks::Build(int aisle) {
  AisleTables& t = aisles_[static_cast<std::size_t>(aisle)];
  t.p = static_cast<int>(t.portals.size());
  // The tables stay empty here, which is why Metres and AppendWalk test p before they index them.
  if (t.p == 0)
    return;
  const std::size_t places = t.places.size();
  const std::size_t p = static_cast<std::size_t>(t.p);
  // Tables of legs into portals are laid out by place (i * p + k), those out of portals by portal
  // (k * places + i). Swapping the two formulas would read a wrong leg without failing.
  t.into.assign(places * p, kUnreached);
  t.intoVia.assign(places * p, kNoPlace);
  t.fromPortal.assign(p * places, kUnreached);
  for (std::size_t k = 0; k < p; ++k) {
    const int portal = t.portals[k];
    const PlaceFacts& target = graph_.Place(portal);
    std::vector<int> across;
    for (const int r : t.places) {
      if (graph_.Place(r).row != target.row)
        across.push_back(r);
    }
    for (std::size_t i = 0; i < places; ++i) {
      const int u = t.places[i];
      const PlaceFacts& from = graph_.Place(u);
      // A leg can differ by direction, so the portal comes first here and second in the leg below.
      t.fromPortal[k * places + i] = u == portal ? 0.0 : graph_.AisleLegs().Metres(target, from);
      double best = u == portal ? 0.0 : graph_.AisleLegs().Metres(from, target);
      int via = kNoPlace;
      // From the other rack row the direct leg already sees the portal where it folds to.
      if (u != portal && from.row == target.row) {
        for (const int r : across) {
          // The cast makes the sum run in double, in which the tolerance of 1e-9 still counts.
          const double metres =
              static_cast<double>(graph_.AisleLegs().Metres(from, graph_.Place(r))) +
              graph_.AisleLegs().Metres(graph_.Place(r), target);
          // A detour has to win by more than the tolerance, so a tie keeps the direct leg or the
          // crossing place found earlier.
          if (metres < best - kSameLength) {
            best = metres;
            via = r;
          }
        }
      }
      t.into[i * p + k] = best;
      t.intoVia[i * p + k] = via;
    }
  }
  // Floyd-Warshall over the portals, then every place's walk into each portal over them.
  std::vector<double> between(p * p);
  t.nextPortal.assign(p * p, 0);
  for (std::size_t a = 0; a < p; ++a) {
    const std::size_t local =
        static_cast<std::size_t>(localIndex_[static_cast<std::size_t>(t.portals[a])]);
    for (std::size_t b = 0; b < p; ++b) {
      between[a * p + b] = t.into[local * p + b];
      t.nextPortal[a * p + b] = static_cast<int>(b);
    }
  }
  // The portal passed through must be the outermost loop: round m relies on between already
  // holding the best walks over portals 0 to m - 1.
  for (std::size_t m = 0; m < p; ++m) {
    for (std::size_t a = 0; a < p; ++a) {
      for (std::size_t b = 0; b < p; ++b) {
        const double through = between[a * p + m] + between[m * p + b];
        if (through < between[a * p + b] - kSameLength) {
          between[a * p + b] = through;
          // Stores the first hop towards m, not m itself, because m may be reached over other
          // portals. With three portals, if 0 to 2 is shorter over 1, entry 0 * 3 + 2 takes the
          // value of entry 0 * 3 + 1, which is 1 when that walk is direct.
          t.nextPortal[a * p + b] = t.nextPortal[a * p + m];
        }
      }
    }
  }
  t.toPortal.assign(places * p, kUnreached);
  t.firstPortal.assign(places * p, 0);
  for (std::size_t i = 0; i < places; ++i) {
    for (std::size_t b = 0; b < p; ++b) {
      for (std::size_t a = 0; a < p; ++a) {
        const double through = t.into[i * p + a] + between[a * p + b];
        // Entries start at infinity, so the first finite sum is taken; later ones must be shorter
        // by more than the tolerance.
        if (through < t.toPortal[i * p + b] - kSameLength) {
          t.toPortal[i * p + b] = through;
          t.firstPortal[i * p + b] = static_cast<int>(a);
        }
      }
    }
  }
}

// The portal argument is a position in Portals(aisle), not a vertex number, and u must lie in an
// aisle that has portals.
double AisleWalks::ToPortal(int u, int portal) const {
  const AisleTables& t = aisles_[static_cast<std::size_t>(graph_.Vertex(u).ulice)];
  const std::size_t i = static_cast<std::size_t>(localIndex_[static_cast<std::size_t>(u)]);
  return t.toPortal[i * static_cast<std::size_t>(t.p) + static_cast<std::size_t>(portal)];
}

double AisleWalks::Metres(int u, int v) const {
  if (u == v)
    return 0;
  const int aisle = graph_.Vertex(u).ulice;
  if (aisle < 1 || aisle > kAisles || graph_.Vertex(v).ulice != aisle)
    throw InternalError("an aisle walk needs two places of one aisle");
  double best = graph_.AisleLeg(u, v);
  const AisleTables& t = aisles_[static_cast<std::size_t>(aisle)];
  if (t.p == 0)
    return best;
  const std::size_t p = static_cast<std::size_t>(t.p);
  const std::size_t places = t.places.size();
  const double* toPortal =
      &t.toPortal[static_cast<std::size_t>(localIndex_[static_cast<std::size_t>(u)]) * p];
  const std::size_t j = static_cast<std::size_t>(localIndex_[static_cast<std::size_t>(v)]);
  // Here k is the last portal before v. If v is that portal itself, its outgoing leg is 0 and the
  // sum is just the walk into it.
  for (std::size_t k = 0; k < p; ++k) {
    const double through = toPortal[k] + t.fromPortal[k * places + j];
    best = through < best ? through : best;
  }
  return best;
}

// The walk into portal k from the place u, without other portals: over the place of the other
// row, or direct.
void AisleWalks::AppendInto(std::vector<int>& walk, const AisleTables& t, int u, int k) const {
  const int portal = t.portals[static_cast<std::size_t>(k)];
  // A walk lists the places after its start, so a start that already is the portal adds nothing.
  if (u == portal)
    return;
  const std::size_t i = static_cast<std::size_t>(localIndex_[static_cast<std::size_t>(u)]);
  const int via = t.intoVia[i * static_cast<std::size_t>(t.p) + static_cast<std::size_t>(k)];
  if (via != kNoPlace)
    walk.push_back(via);
  walk.push_back(portal);
}

void AisleWalks::AppendWalk(std::vector<int>& walk, int u, int v) const {
  const double metres = Metres(u, v);
  const AisleTables& t = aisles_[static_cast<std::size_t>(graph_.Vertex(u).ulice)];
  if (u == v)
    return;
  // On a tie the direct leg wins, which keeps the walk free of needless places.
  if (t.p == 0 || static_cast<double>(graph_.AisleLeg(u, v)) <= metres + kSameLength) {
    walk.push_back(v);
    return;
  }
  const std::size_t p = static_cast<std::size_t>(t.p);
  const std::size_t places = t.places.size();
  const std::size_t i = static_cast<std::size_t>(localIndex_[static_cast<std::size_t>(u)]);
  const std::size_t j = static_cast<std::size_t>(localIndex_[static_cast<std::size_t>(v)]);
  std::size_t last = 0;
  for (std::size_t k = 0; k < p; ++k) {
    // The direct leg is ruled out by now, so the minimum came from some portal and this sum, built
    // as in Metres, finds one. The initial 0 is only a starting value.
    if (t.toPortal[i * p + k] + t.fromPortal[k * places + j] <= metres + kSameLength) {
      last = k;
      break;
    }
  }
  int at = t.firstPortal[i * p + last];
  AppendInto(walk, t, u, at);
  // Follows the hops until the last portal. With first portal 0, last 2 and next hops 1 and 2,
  // portals 0, 1 and 2 are appended in turn, each after its crossing place if it has one.
  while (static_cast<std::size_t>(at) != last) {
    const int next = t.nextPortal[static_cast<std::size_t>(at) * p + last];
    AppendInto(walk, t, t.portals[static_cast<std::size_t>(at)], next);
    at = next;
  }
  // If v is the last portal, AppendInto has already added it.
  if (v != t.portals[last])
    walk.push_back(v);
}

}  // namespace trasor
