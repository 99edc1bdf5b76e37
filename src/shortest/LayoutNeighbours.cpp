#include "shortest/LayoutNeighbours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "shortest/AisleRowEnds.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

constexpr double kEverything = std::numeric_limits<double>::infinity();
// A little under the 0,93 m of a place step and the 3,2 m of a change of rack row, so that the
// single-precision rounding of a leg never lifts the lower bound above the leg.
constexpr double kPlaceStepBelow = 0.9299;
constexpr double kRowChangeBelow = 3.1999;
// Ties at the reach are taken in: the selection breaks them by stop number.
constexpr double kReachSlack = 1e-9;

// The stops of one rack row that hang off the hubs, sorted by a place index.
struct Keyed {
  int key = 0;
  int stop = 0;
};
using KeyedRow = std::vector<Keyed>;

struct Leg {
  double metres = 0;
  int stop = 0;
};

struct StopPlace {
  bool inAisle = false;  // a stop without a map place, in an aisle
  int aisle = 0;
  int rowSide = 0;    // 0 or 1: which rack row of the aisle
  int ownKey = 0;     // place index along its own rack row
  int facingKey = 0;  // place index of the place across the aisle, along the other rack row
};

int RowSideOf(int row) {
  // The lower-numbered rack row of an aisle is side 0.
  for (const int other : AisleRackRows()) {
    if (other != row && AisleOfRowNumber(other) == AisleOfRowNumber(row))
      return row < other ? 0 : 1;
  }
  return 0;
}

class LayoutScan {
 public:
  LayoutScan(const WalkCosts& costs, int count) : costs_(costs), n_(costs.Stops()) {
    lists_.wanted = std::min(count, n_ - 1);
    lists_.successors.resize(static_cast<std::size_t>(n_));
    lists_.predecessors.resize(static_cast<std::size_t>(n_));
    seen_.assign(static_cast<std::size_t>(n_), -1);
    SortTheLayout();
  }

  NeighbourLists Run() {
    const int hubs = costs_.Walks().HubCount();
    std::vector<double> fromHubs(static_cast<std::size_t>(hubs));
    for (int u = 0; u < n_; ++u) {
      lists_.successors[static_cast<std::size_t>(u)] = Nearest(u, true, nullptr);
      IntoStop(u, fromHubs);
      lists_.predecessors[static_cast<std::size_t>(u)] = Nearest(u, false, fromHubs.data());
    }
    return std::move(lists_);
  }

 private:
  const WalkDistances& Walks() const { return costs_.Walks(); }

  void SortTheLayout() {
    const WalkDistances& walks = Walks();
    const RoutingGraph& graph = walks.Graph();
    places_.resize(static_cast<std::size_t>(n_));
    accessIn_.assign(static_cast<std::size_t>(walks.HubCount()), {});
    accessOut_.assign(static_cast<std::size_t>(walks.HubCount()), {});
    for (int s = 0; s < n_; ++s) {
      const int v = costs_.VertexOf(s);
      if (walks.HubOf(v) >= 0) {
        hubStops_.push_back(s);
        continue;
      }
      const PlaceFacts& place = graph.Place(v);
      StopPlace& at = places_[static_cast<std::size_t>(s)];
      at.inAisle = true;
      at.aisle = place.aisle;
      at.rowSide = RowSideOf(place.row);
      at.ownKey = PlaceIndex(place.section, place.level);
      at.facingKey = PlaceIndex(place.facingSection, place.facingLevel);
      own_[static_cast<std::size_t>(at.aisle)][static_cast<std::size_t>(at.rowSide)].push_back(
          {at.ownKey, s});
      facing_[static_cast<std::size_t>(at.aisle)][static_cast<std::size_t>(at.rowSide)].push_back(
          {at.facingKey, s});
      for (const WalkDistances::Access& access : walks.AccessOf(v)) {
        accessIn_[static_cast<std::size_t>(access.hub)].push_back({access.in, s});
        accessOut_[static_cast<std::size_t>(access.hub)].push_back({access.out, s});
      }
    }
    const auto byKey = [](const Keyed& a, const Keyed& b) {
      return a.key < b.key || (a.key == b.key && a.stop < b.stop);
    };
    for (auto& aisle : own_) {
      for (KeyedRow& row : aisle)
        std::sort(row.begin(), row.end(), byKey);
    }
    for (auto& aisle : facing_) {
      for (KeyedRow& row : aisle)
        std::sort(row.begin(), row.end(), byKey);
    }
    const auto byMetres = [](const Leg& a, const Leg& b) {
      return a.metres < b.metres || (a.metres == b.metres && a.stop < b.stop);
    };
    for (auto* lists : {&accessIn_, &accessOut_}) {
      for (std::vector<Leg>& list : *lists)
        std::sort(list.begin(), list.end(), byMetres);
    }
    // Per portal: the stops of its aisle by their walk into it.
    const AisleWalks& aisles = walks.Aisles();
    for (int aisle = 1; aisle <= 7; ++aisle) {
      const std::vector<int>& portals = aisles.Portals(aisle);
      auto& lists = intoPortal_[static_cast<std::size_t>(aisle)];
      lists.assign(portals.size(), {});
      for (int s = 0; s < n_; ++s) {
        const StopPlace& at = places_[static_cast<std::size_t>(s)];
        if (!at.inAisle || at.aisle != aisle)
          continue;
        for (std::size_t k = 0; k < portals.size(); ++k)
          lists[k].push_back({aisles.ToPortal(costs_.VertexOf(s), static_cast<int>(k)), s});
      }
      for (std::vector<Leg>& list : lists)
        std::sort(list.begin(), list.end(), byMetres);
    }
  }

  // Metres from every hub to stop u.
  void IntoStop(int u, std::vector<double>& fromHubs) const {
    const WalkDistances& walks = Walks();
    const int v = costs_.VertexOf(u);
    const int hubs = walks.HubCount();
    const int ownHub = walks.HubOf(v);
    for (int y = 0; y < hubs; ++y) {
      if (ownHub >= 0) {
        fromHubs[static_cast<std::size_t>(y)] = walks.HubMetres(y, ownHub);
        continue;
      }
      double best = kEverything;
      for (const WalkDistances::Access& access : walks.AccessOf(v))
        best = std::min(best, walks.HubMetres(y, access.hub) + access.in);
      fromHubs[static_cast<std::size_t>(y)] = best;
    }
  }

  double Cost(int u, int other, bool outwards) const {
    return outwards ? costs_(u, other) : costs_(other, u);
  }

  void Look(int u, int other, bool outwards) {
    if (other == u || seen_[static_cast<std::size_t>(other)] == round_)
      return;
    seen_[static_cast<std::size_t>(other)] = round_;
    found_.push_back({other, Cost(u, other, outwards)});
  }

  // A first guess at the reach: the metres of the count-th nearest among the stops nearest along
  // the own rack row, the hubs and the cheapest stop of every access place. Any real stops give
  // an upper bound of the count-th nearest.
  double ProbeReach(int u, bool outwards) {
    BeginRound();
    const StopPlace& at = places_[static_cast<std::size_t>(u)];
    if (at.inAisle) {
      const KeyedRow& row =
          own_[static_cast<std::size_t>(at.aisle)][static_cast<std::size_t>(at.rowSide)];
      const auto here = std::lower_bound(row.begin(), row.end(), at.ownKey,
                                         [](const Keyed& a, int k) { return a.key < k; });
      const std::ptrdiff_t index = here - row.begin();
      const std::ptrdiff_t span = lists_.wanted + 1;
      const std::ptrdiff_t last =
          std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(row.size()), index + span);
      for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(0, index - span); k < last; ++k)
        Look(u, row[static_cast<std::size_t>(k)].stop, outwards);
    }
    for (const int h : hubStops_)
      Look(u, h, outwards);
    for (const std::vector<Leg>& list : outwards ? accessIn_ : accessOut_) {
      if (!list.empty())
        Look(u, list.front().stop, outwards);
    }
    if (static_cast<int>(found_.size()) < lists_.wanted)
      return kEverything;
    std::nth_element(found_.begin(), found_.begin() + (lists_.wanted - 1), found_.end(),
                     [](const Neighbour& a, const Neighbour& b) { return a.metres < b.metres; });
    return found_[static_cast<std::size_t>(lists_.wanted - 1)].metres;
  }

  void BeginRound() {
    found_.clear();
    ++round_;
  }

  // Every stop whose walk from u (outwards) or to u could be below the reach is looked at.
  std::vector<Neighbour> Nearest(int u, bool outwards, const double* intoU) {
    if (lists_.wanted <= 0)
      return {};
    const double reach = ProbeReach(u, outwards) + kReachSlack;
    BeginRound();
    for (const int h : hubStops_)
      Look(u, h, outwards);
    const WalkDistances& walks = Walks();
    // Through an access place y: from u to y and the aisle leg y -> other, or the other's aisle
    // leg to y and the walk y -> u.
    const double* fromU = outwards ? costs_.Walks().ToHubs(costs_.VertexOf(u)) : nullptr;
    const std::vector<std::vector<Leg>>& access = outwards ? accessIn_ : accessOut_;
    for (int y = 0; y < walks.HubCount(); ++y) {
      const std::vector<Leg>& list = access[static_cast<std::size_t>(y)];
      if (list.empty())
        continue;
      const double base = outwards ? fromU[y] : intoU[y];
      if (!(base <= reach))
        continue;
      for (const Leg& leg : list) {
        if (base + leg.metres > reach)
          break;
        Look(u, leg.stop, outwards);
      }
    }
    const StopPlace& at = places_[static_cast<std::size_t>(u)];
    if (at.inAisle)
      LookAlongTheAisle(u, at, outwards, reach);
    KeepNearest(found_, lists_.wanted);
    return found_;
  }

  // The direct aisle legs: to a stop of the same rack row 0,93 m per step between the two place
  // indices; across the aisle 3,2 m and the steps to the place across from the target, taken in
  // the frame of the rack row the leg starts in.
  void LookAlongTheAisle(int u, const StopPlace& at, bool outwards, double reach) {
    const auto& ownRows = own_[static_cast<std::size_t>(at.aisle)];
    const auto& facingRows = facing_[static_cast<std::size_t>(at.aisle)];
    const int sameSide = at.rowSide;
    const int otherSide = 1 - at.rowSide;
    ScanRow(u, ownRows[static_cast<std::size_t>(sameSide)], at.ownKey, 0, outwards, reach);
    LookThroughPortals(u, at, outwards, reach);
    if (outwards) {
      // u -> v across: v's place across the aisle, in u's frame.
      ScanRow(u, facingRows[static_cast<std::size_t>(otherSide)], at.ownKey, kRowChangeBelow,
              outwards, reach);
    } else {
      // v -> u across: u's place across the aisle, in v's frame.
      ScanRow(u, ownRows[static_cast<std::size_t>(otherSide)], at.facingKey, kRowChangeBelow,
              outwards, reach);
    }
  }

  // Walks inside the aisle over its portals (AisleWalks): from u into a portal and on from the
  // portal's real place, or from a stop into a portal and on to u.
  void LookThroughPortals(int u, const StopPlace& at, bool outwards, double reach) {
    const AisleWalks& aisles = Walks().Aisles();
    const RoutingGraph& graph = Walks().Graph();
    const std::vector<int>& portals = aisles.Portals(at.aisle);
    const int v = costs_.VertexOf(u);
    for (std::size_t k = 0; k < portals.size(); ++k) {
      const PlaceFacts& portal = graph.Place(portals[k]);
      if (outwards) {
        const double base = aisles.ToPortal(v, static_cast<int>(k));
        if (!(base <= reach))
          continue;
        const int side = RowSideOf(portal.row);
        const int key = PlaceIndex(portal.section, portal.level);
        const auto& ownRows = own_[static_cast<std::size_t>(at.aisle)];
        const auto& facingRows = facing_[static_cast<std::size_t>(at.aisle)];
        ScanRow(u, ownRows[static_cast<std::size_t>(side)], key, base, outwards, reach);
        ScanRow(u, facingRows[static_cast<std::size_t>(1 - side)], key, base + kRowChangeBelow,
                outwards, reach);
      } else {
        const double base = AisleMetres(portal, graph.Place(v));
        for (const Leg& leg : intoPortal_[static_cast<std::size_t>(at.aisle)][k]) {
          if (leg.metres + base > reach)
            break;
          Look(u, leg.stop, outwards);
        }
      }
    }
  }

  void ScanRow(int u, const KeyedRow& row, int key, double allowance, bool outwards, double reach) {
    const auto start = std::lower_bound(row.begin(), row.end(), key,
                                        [](const Keyed& a, int k) { return a.key < k; });
    for (auto it = start; it != row.end(); ++it) {
      if (allowance + kPlaceStepBelow * (it->key - key) > reach)
        break;
      Look(u, it->stop, outwards);
    }
    for (auto it = start; it != row.begin();) {
      --it;
      if (allowance + kPlaceStepBelow * (key - it->key) > reach)
        break;
      Look(u, it->stop, outwards);
    }
  }

  const WalkCosts& costs_;
  int n_;
  NeighbourLists lists_;
  std::vector<StopPlace> places_;
  std::vector<int> hubStops_;
  std::array<std::array<KeyedRow, 2>, 8> own_;
  std::array<std::array<KeyedRow, 2>, 8> facing_;
  std::vector<std::vector<Leg>> accessIn_;   // per hub: the stops it is an access place of,
  std::vector<std::vector<Leg>> accessOut_;  // by the aisle leg into them / out of them
  std::array<std::vector<std::vector<Leg>>, 8> intoPortal_;  // per aisle and portal
  std::vector<int> seen_;
  std::vector<Neighbour> found_;
  int round_ = 0;
};

}  // namespace

NeighbourLists NearestNeighboursOnLayout(const WalkCosts& costs, int count) {
  return LayoutScan(costs, count).Run();
}

}  // namespace trasor
