#pragma once

#include <vector>

#include "shortest/RoutingGraph.h"

namespace trasor {

// The shortest walks inside one aisle, over any places of the aisle.
//
// Along the two rack rows of an aisle the aisle distance is a distance on one line: the place
// across the aisle mirrors (in aisle 1 shifts) the place, so a walk over a third place of the
// aisle is never shorter than the direct leg - except for the places whose facing place folds
// back (PlaceFacts::foldsBack: rack row 22 at sections 28 and 29). Such a place is a portal: the
// other rack row sees it where its fold puts it, some sections nearer the row's start and with
// its level mirrored, while walks from it and from its own row start where it really is. A walk
// may therefore cross to the other rack row at some place r, step into the portal from there, and
// go on from the portal's real place, possibly over further portals. With the portals of the
// aisle (a handful) every shortest walk is the direct leg or: u, over r, into a first portal; from
// portal to portal the same way; the direct leg from the last portal to v. The legs into the
// portals and between them are worked out once; the walk between two places costs a lookup per
// portal of their aisle. Aisles without portals keep the direct leg.
class AisleWalks {
 public:
  explicit AisleWalks(const RoutingGraph& graph);

  // Metres of the shortest walk from u to v inside their aisle; both in the same aisle 1..7.
  double Metres(int u, int v) const;
  // Appends the places of that walk after u, v last.
  void AppendWalk(std::vector<int>& walk, int u, int v) const;
  bool HasPortals(int aisle) const {
    return !aisles_[static_cast<std::size_t>(aisle)].portals.empty();
  }
  // The portals of the aisle, and the metres from u (a place of that aisle) to each, over any
  // portals before it.
  const std::vector<int>& Portals(int aisle) const {
    return aisles_[static_cast<std::size_t>(aisle)].portals;
  }
  double ToPortal(int u, int portal) const;

 private:
  static constexpr int kNoPlace = -1;

  struct AisleTables {
    std::vector<int> places;   // every place of the aisle
    std::vector<int> portals;  // the places that fold back
    int p = 0;                 // portals.size()
    // Per place (local index) and portal: the leg into the portal without other portals, over
    // which place of the other row (kNoPlace: direct); then the walk into the portal over any
    // portals, and the first portal of that walk.
    std::vector<double> into;
    std::vector<int> intoVia;
    std::vector<double> toPortal;
    std::vector<int> firstPortal;
    // Between portals: the next portal on the shortest walk (p x p).
    std::vector<int> nextPortal;
    // Per portal and place: the direct leg from the portal.
    std::vector<double> fromPortal;
  };

  void Build(int aisle);
  void AppendInto(std::vector<int>& walk, const AisleTables& tables, int u, int portal) const;

  const RoutingGraph& graph_;
  std::vector<int> localIndex_;  // per vertex: its index among the places of its aisle
  std::vector<AisleTables> aisles_;
};

}  // namespace trasor
