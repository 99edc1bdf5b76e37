#pragma once

#include <limits>
#include <vector>

#include "shortest/AisleWalks.h"
#include "shortest/RoutingGraph.h"

namespace trasor {

// Shortest walks between the places of a routing graph: d(u, v) in metres, the shortest sum of the
// single-precision edge lengths along a walk from u to v, and the walk itself.
//
// The layout keeps this cheap. A batch position without a map place leaves its aisle only through
// the aisle's end places (or a map place of the aisle), so the graph splits into the hubs - the
// start, the end places and the batch positions that the map holds - and the aisle positions
// hanging off them. All walks between hubs are worked out once (Floyd-Warshall over a few hundred
// hubs); a position keeps its walks to every hub; the walk between two positions is then the
// direct aisle leg or the cheapest own exit -> hub walk -> entry of the other, found when asked.
//
// A walk needs no other positions on its way but inside an aisle, where AisleWalks gives the
// shortest walk between two places of one aisle (the direct leg, or over the aisle's portals). A
// position's first end place after it can stand at its own slot (see RoutingGraph) unless its
// walk passes other places of the aisle, which only a portal makes worth it; so a position leaves
// through the four end places of its aisle at its slot (in an aisle with portals at every slot)
// and the map places of the aisle.
class WalkDistances {
 public:
  static constexpr double kUnreached = std::numeric_limits<double>::infinity();

  explicit WalkDistances(const RoutingGraph& graph);

  const RoutingGraph& Graph() const { return graph_; }

  // Metres from u to v; kUnreached when no walk leads there.
  double Metres(int u, int v) const;
  bool Reaches(int u, int v) const;
  // The places of a shortest walk from u to v, both included; empty when v is not reached.
  std::vector<int> Walk(int u, int v) const;

  // The cheapest way from u to v that leaves no aisle on the way: the direct edge, or the walk
  // inside their aisle.
  double Leg(int u, int v) const;
  const AisleWalks& Aisles() const { return aisles_; }

  // --- the structure, for what prices many walks at once --------------------------------------
  int HubCount() const { return hubCount_; }
  // The hub index of a vertex, or -1 for a position that hangs off the hubs.
  int HubOf(int v) const { return hubOf_[static_cast<std::size_t>(v)]; }
  int HubVertex(int hub) const { return hubs_[static_cast<std::size_t>(hub)]; }
  double HubMetres(int from, int to) const { return HubRow(from)[to]; }
  // Metres from every hub to this one: a column of the hub walks, stored as a row.
  const double* FromEveryHub(int to) const {
    return &hubMetresInto_[static_cast<std::size_t>(to) * static_cast<std::size_t>(hubCount_)];
  }
  // The places through which a position without a map place leaves and enters its aisle, with
  // the metres of the leg each way. Empty for hubs and for places no walk reaches.
  struct Access {
    int hub = 0;
    double out = 0;  // metres from the position to the hub
    double in = 0;   // metres from the hub to the position
  };
  const std::vector<Access>& AccessOf(int v) const { return access_[static_cast<std::size_t>(v)]; }
  // Metres from v to every hub (v a hub or a position with access); null for places no walk
  // leaves.
  const double* ToHubs(int v) const;

 private:
  const double* HubRow(int hub) const {
    return &hubMetres_[static_cast<std::size_t>(hub) * static_cast<std::size_t>(hubCount_)];
  }
  void FindHubs();
  void WalkBetweenHubs();
  void ConnectPositions();
  // Appends the leg u -> v to a walk that ends at u: the places inside the aisle and v.
  void AppendLeg(std::vector<int>& walk, int u, int v) const;
  std::vector<int> HubWalk(int from, int to) const;
  int NextHub(int from, int to, const std::vector<char>& onWalk) const;

  const RoutingGraph& graph_;
  AisleWalks aisles_;
  int hubCount_ = 0;
  std::vector<int> hubs_;                    // hub -> vertex
  std::vector<int> hubOf_;                   // vertex -> hub or -1
  std::vector<double> hubEdges_;             // cheapest legs between hubs, hubCount_ x hubCount_
  std::vector<double> hubMetres_;            // shortest walks between hubs, hubCount_ x hubCount_
  std::vector<double> hubMetresInto_;        // the same transposed: [to][from]
  std::vector<std::vector<Access>> access_;  // per vertex
  std::vector<int> toHubsRow_;               // per vertex: its row in toHubs_, or -1
  std::vector<double> toHubs_;               // rows of hubCount_ metres
};

}  // namespace trasor
