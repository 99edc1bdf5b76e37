#include "shortest/LayoutNeighbours.h"

#include <algorithm>
#include <array>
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
// The stops this near to an access place of their aisle (end places at one slot) get the nearest
// stops of the other aisles too.
constexpr std::size_t kNearAnEnd = 24;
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
  LayoutScan(const WalkCosts& costs, int count, int acrossAisles)
      : costs_(costs), n_(costs.Stops()), across_(acrossAisles) {
    lists_.wanted = std::min(count, n_ - 1);
    lists_.successors.resize(static_cast<std::size_t>(n_));
    lists_.predecessors.resize(static_cast<std::size_t>(n_));
    lists_.successorReach.resize(static_cast<std::size_t>(n_));
    lists_.predecessorReach.resize(static_cast<std::size_t>(n_));
    seen_.assign(static_cast<std::size_t>(n_), -1);
    SortTheLayout();
    MarkTheStopsNearTheEnds();
  }

  NeighbourLists Run() {
    const int hubs = costs_.Walks().HubCount();
    std::vector<double> fromHubs(static_cast<std::size_t>(hubs));
    const double* toHubs = nullptr;
    for (int u = 0; u < n_; ++u) {
      const std::size_t at = static_cast<std::size_t>(u);
      toHubs = costs_.Walks().ToHubs(costs_.VertexOf(u));
      lists_.successors[at] = Nearest(u, true, nullptr);
      lists_.successorReach[at] = ReachOf(lists_.successors[at], lists_.wanted, n_ - 1);
      IntoStop(u, fromHubs);
      lists_.predecessors[at] = Nearest(u, false, fromHubs.data());
      lists_.predecessorReach[at] = ReachOf(lists_.predecessors[at], lists_.wanted, n_ - 1);
      if (across_ > 0 && NearAnEnd(u)) {
        AddAcross(u, true, toHubs, lists_.successors[at]);
        AddAcross(u, false, fromHubs.data(), lists_.predecessors[at]);
      }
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
        hubOfStop_.push_back(walks.HubOf(v));
        continue;
      }
      const PlaceFacts& place = graph.Place(v);
      StopPlace& at = places_[static_cast<std::size_t>(s)];
      at.inAisle = true;
      at.aisle = place.aisle;
      at.rowSide = RowSideOf(place.row);
      at.ownKey = place.placeIndex;
      at.facingKey = place.facingIndex;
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
    for (int hub = 0; hub < walks.HubCount(); ++hub) {
      if (accessIn_[static_cast<std::size_t>(hub)].empty())
        continue;
      const int stop = accessIn_[static_cast<std::size_t>(hub)].front().stop;
      hubsOfAisle_[static_cast<std::size_t>(places_[static_cast<std::size_t>(stop)].aisle)]
          .push_back(hub);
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
    const std::size_t hubs = static_cast<std::size_t>(walks.HubCount());
    const int ownHub = walks.HubOf(v);
    if (ownHub >= 0) {
      const double* into = walks.FromEveryHub(ownHub);
      std::copy(into, into + hubs, fromHubs.begin());
      return;
    }
    std::fill(fromHubs.begin(), fromHubs.end(), kEverything);
    for (const WalkDistances::Access& access : walks.AccessOf(v)) {
      const double* into = walks.FromEveryHub(access.hub);
      for (std::size_t y = 0; y < hubs; ++y) {
        const double through = into[y] + access.in;
        fromHubs[y] = through < fromHubs[y] ? through : fromHubs[y];
      }
    }
  }

  double Cost(int u, int other, bool outwards) const {
    return outwards ? costs_.Uncached(u, other) : costs_.Uncached(other, u);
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
    if (static_cast<int>(found_.size()) < lists_.wanted) {
      for (const int h : hubStops_)
        Look(u, h, outwards);
      for (const std::vector<Leg>& list : outwards ? accessIn_ : accessOut_) {
        if (!list.empty())
          Look(u, list.front().stop, outwards);
      }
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
    const WalkDistances& walks = Walks();
    // Through an access place y: from u to y and the aisle leg y -> other, or the other's aisle
    // leg to y and the walk y -> u.
    const double* fromU = outwards ? costs_.Walks().ToHubs(costs_.VertexOf(u)) : nullptr;
    // The hubs among the stops: their walks are the walks to and from their hub.
    const double* hubLegs = outwards ? fromU : intoU;
    for (std::size_t k = 0; k < hubStops_.size(); ++k) {
      const int h = hubStops_[k];
      const double metres = hubLegs[hubOfStop_[k]];
      if (h != u && metres <= reach && seen_[static_cast<std::size_t>(h)] != round_) {
        seen_[static_cast<std::size_t>(h)] = round_;
        found_.push_back({h, metres});
      }
    }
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
        const double base = graph.AisleLegs().Metres(portal, graph.Place(v));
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

  // Whether the stop is a hub or among the kNearAnEnd stops nearest to an access place of its
  // aisle: the stops at which a route goes from aisle to aisle. Deep inside a full aisle the
  // nearest stops of other aisles are far, and their edges never part of a short route.
  bool NearAnEnd(int u) const { return nearAnEnd_[static_cast<std::size_t>(u)] != 0; }

  void MarkTheStopsNearTheEnds() {
    nearAnEnd_.assign(static_cast<std::size_t>(n_), 0);
    for (const int h : hubStops_)
      nearAnEnd_[static_cast<std::size_t>(h)] = 1;
    for (const auto* lists : {&accessIn_, &accessOut_}) {
      for (const std::vector<Leg>& list : *lists) {
        const std::size_t near = std::min(list.size(), kNearAnEnd);
        for (std::size_t k = 0; k < near; ++k)
          nearAnEnd_[static_cast<std::size_t>(list[k].stop)] = 1;
      }
    }
  }

  // The `across_` nearest stops of every other aisle and of the hubs, merged into the list. Per
  // aisle a k-way merge over the access places' lists, whose heads bound what follows them.
  void AddAcross(int u, bool outwards, const double* hubLegs, std::vector<Neighbour>& list) {
    BeginRound();
    for (const Neighbour& known : list)
      seen_[static_cast<std::size_t>(known.stop)] = round_;
    std::vector<Neighbour> added;
    const int ownAisle = places_[static_cast<std::size_t>(u)].inAisle
                             ? places_[static_cast<std::size_t>(u)].aisle
                             : 0;
    std::vector<Neighbour> nearest;
    for (int aisle = 1; aisle <= 7; ++aisle) {
      if (aisle == ownAisle)
        continue;
      nearest.clear();
      NearestOfAisle(u, aisle, outwards, hubLegs, nearest);
      added.insert(added.end(), nearest.begin(), nearest.end());
    }
    nearest.clear();
    for (std::size_t k = 0; k < hubStops_.size(); ++k) {
      if (hubStops_[k] != u)
        KeepInOrder(nearest, {hubStops_[k], hubLegs[hubOfStop_[k]]});
    }
    added.insert(added.end(), nearest.begin(), nearest.end());
    for (const Neighbour& neighbour : added) {
      if (seen_[static_cast<std::size_t>(neighbour.stop)] == round_)
        continue;
      seen_[static_cast<std::size_t>(neighbour.stop)] = round_;
      list.push_back(neighbour);
    }
    KeepNearest(list, static_cast<int>(list.size()));
  }

  // Keeps `nearest` the across_ nearest, ascending, as stops come in.
  void KeepInOrder(std::vector<Neighbour>& nearest, Neighbour next) const {
    if (static_cast<int>(nearest.size()) >= across_) {
      if (!(next.metres < nearest.back().metres ||
            (next.metres == nearest.back().metres && next.stop < nearest.back().stop)))
        return;
      nearest.pop_back();
    }
    auto at = nearest.end();
    while (at != nearest.begin() &&
           (next.metres < (at - 1)->metres ||
            (next.metres == (at - 1)->metres && next.stop < (at - 1)->stop)))
      --at;
    nearest.insert(at, next);
  }

  void NearestOfAisle(int u, int aisle, bool outwards, const double* hubLegs,
                      std::vector<Neighbour>& nearest) {
    const std::vector<std::vector<Leg>>& access = outwards ? accessIn_ : accessOut_;
    heads_.clear();
    for (const int hub : hubsOfAisle_[static_cast<std::size_t>(aisle)]) {
      const std::vector<Leg>& legs = access[static_cast<std::size_t>(hub)];
      if (!legs.empty())
        heads_.push_back({hubLegs[hub] + legs.front().metres, hub, 0});
    }
    const auto later = [](const Head& a, const Head& b) { return a.bound > b.bound; };
    std::make_heap(heads_.begin(), heads_.end(), later);
    while (!heads_.empty()) {
      std::pop_heap(heads_.begin(), heads_.end(), later);
      Head head = heads_.back();
      heads_.pop_back();
      if (static_cast<int>(nearest.size()) >= across_ && head.bound > nearest.back().metres)
        break;
      const std::vector<Leg>& legs = access[static_cast<std::size_t>(head.hub)];
      const int stop = legs[head.next].stop;
      if (stop != u && std::none_of(nearest.begin(), nearest.end(),
                                    [stop](const Neighbour& n) { return n.stop == stop; }))
        KeepInOrder(nearest, {stop, Cost(u, stop, outwards)});
      if (++head.next < legs.size()) {
        head.bound = hubLegs[head.hub] + legs[head.next].metres;
        heads_.push_back(head);
        std::push_heap(heads_.begin(), heads_.end(), later);
      }
    }
  }

  struct Head {
    double bound;
    int hub;
    std::size_t next;
  };
  std::vector<Head> heads_;

  const WalkCosts& costs_;
  int n_;
  int across_;
  std::array<std::vector<int>, 8> hubsOfAisle_;  // hubs that are access places of an aisle
  NeighbourLists lists_;
  std::vector<StopPlace> places_;
  std::vector<int> hubStops_;
  std::vector<int> hubOfStop_;  // the hub of each of hubStops_
  std::vector<char> nearAnEnd_;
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

NeighbourLists NearestNeighboursOnLayout(const WalkCosts& costs, int count, int acrossAisles) {
  return LayoutScan(costs, count, acrossAisles).Run();
}

}  // namespace trasor
