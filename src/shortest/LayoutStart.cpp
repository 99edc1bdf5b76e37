#include "shortest/LayoutStart.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include "data/NoneMarker.h"
#include "shortest/AisleRowEnds.h"
#include "shortest/StartTours.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

constexpr double kNothing = std::numeric_limits<double>::infinity();
constexpr int kAisles = 7;

// A stop of an aisle in the aisle's own frame: the place index along its first rack row (places
// of the second row taken at the place they face), which rack row, which slot.
struct AisleStop {
  int stop = 0;
  int key = 0;
  int side = 0;  // 0: the aisle's first rack row
  int slot = 0;
};

struct Aisle {
  int number = 0;
  long double z = 0;          // across the aisles, for the order
  bool keyRisesNear = false;  // a higher key lies nearer the start's side
  std::vector<AisleStop> stops;
};

// One way through an aisle.
struct Pattern {
  std::vector<int> order;
  double inside = 0;  // metres between its stops
};

class AisleLayout {
 public:
  explicit AisleLayout(const WalkCosts& costs) : costs_(costs) {
    const RoutingGraph& graph = costs.Walks().Graph();
    std::map<int, Aisle> aisles;
    for (const int row : AisleRackRows()) {
      const int number = AisleOfRowNumber(row);
      Aisle& aisle = aisles[number];
      aisle.number = number;
      if (firstRow_[static_cast<std::size_t>(number)] != 0)
        continue;
      firstRow_[static_cast<std::size_t>(number)] = row;  // rows come ascending
      const int low = graph.EndVertex(row, false, 1);
      const int high = graph.EndVertex(row, true, 1);
      aisle.z = graph.Place(low).z;
      aisle.keyRisesNear = graph.Place(high).x < graph.Place(low).x;
    }
    for (int s = 1; s < costs.Stops(); ++s) {
      const PlaceFacts& place = graph.Place(costs.VertexOf(s));
      if (place.aisle < 1 || place.aisle > kAisles)
        continue;
      const bool first = place.row == firstRow_[static_cast<std::size_t>(place.aisle)];
      aisles[place.aisle].stops.push_back(
          {s, first ? place.placeIndex : place.facingIndex, first ? 0 : 1, place.slot});
    }
    for (auto& [number, aisle] : aisles) {
      if (!aisle.stops.empty())
        aisles_.push_back(std::move(aisle));
    }
    std::stable_sort(aisles_.begin(), aisles_.end(),
                     [](const Aisle& a, const Aisle& b) { return a.z < b.z; });
  }

  std::vector<int> Tour(bool roundTrip) const {
    // best[k][p]: the shortest walk through aisles 0..k that ends with pattern p of aisle k.
    std::vector<std::vector<Pattern>> patterns;
    for (const Aisle& aisle : aisles_)
      patterns.push_back(PatternsOf(aisle));
    std::vector<std::vector<double>> best(patterns.size());
    std::vector<std::vector<int>> previous(patterns.size());
    for (std::size_t k = 0; k < patterns.size(); ++k) {
      best[k].assign(patterns[k].size(), kNothing);
      previous[k].assign(patterns[k].size(), -1);
      for (std::size_t p = 0; p < patterns[k].size(); ++p) {
        const Pattern& pattern = patterns[k][p];
        if (k == 0) {
          best[k][p] = costs_(0, pattern.order.front()) + pattern.inside;
          continue;
        }
        for (std::size_t q = 0; q < patterns[k - 1].size(); ++q) {
          const double metres = best[k - 1][q] +
                                costs_(patterns[k - 1][q].order.back(), pattern.order.front()) +
                                pattern.inside;
          if (metres < best[k][p]) {
            best[k][p] = metres;
            previous[k][p] = static_cast<int>(q);
          }
        }
      }
    }
    std::vector<int> tour{0};
    if (patterns.empty())
      return tour;
    const std::size_t last = patterns.size() - 1;
    int chosen = -1;
    double shortest = kNothing;
    for (std::size_t p = 0; p < patterns[last].size(); ++p) {
      const double metres =
          best[last][p] + (roundTrip ? costs_(patterns[last][p].order.back(), 0) : 0.0);
      if (metres < shortest) {
        shortest = metres;
        chosen = static_cast<int>(p);
      }
    }
    std::vector<const Pattern*> picked(patterns.size());
    for (std::size_t k = patterns.size(); k-- > 0;) {
      picked[k] = &patterns[k][static_cast<std::size_t>(chosen)];
      chosen = previous[k][static_cast<std::size_t>(chosen)];
    }
    for (const Pattern* pattern : picked)
      tour.insert(tour.end(), pattern->order.begin(), pattern->order.end());
    return tour;
  }

 private:
  double Inside(const std::vector<int>& order) const {
    double metres = 0;
    for (std::size_t i = 1; i < order.size(); ++i)
      metres += costs_(order[i - 1], order[i]);
    return metres;
  }

  Pattern Make(std::vector<int> order) const {
    Pattern pattern;
    pattern.inside = Inside(order);
    pattern.order = std::move(order);
    return pattern;
  }

  // The patterns from either side: a sweep, the two rack rows out and back (either first), and the
  // lanes (either rack row first).
  std::vector<Pattern> PatternsOf(const Aisle& aisle) const {
    std::vector<Pattern> patterns;
    for (const bool fromNear : {true, false}) {
      // Away from the entry side: keys falling when a higher key lies nearer.
      const bool rising = fromNear != aisle.keyRisesNear;
      const auto along = [rising](const AisleStop& a, const AisleStop& b) {
        return rising ? a.key < b.key : a.key > b.key;
      };
      std::vector<AisleStop> sweep = aisle.stops;
      std::stable_sort(sweep.begin(), sweep.end(), [&](const AisleStop& a, const AisleStop& b) {
        if (a.key != b.key)
          return along(a, b);
        return a.side != b.side ? a.side < b.side : a.slot < b.slot;
      });
      patterns.push_back(Make(StopsOf(sweep)));
      for (const int firstSide : {0, 1}) {
        patterns.push_back(Make(Lanes(aisle, rising, firstSide, false)));
        patterns.push_back(Make(Lanes(aisle, rising, firstSide, true)));
      }
    }
    return patterns;
  }

  static std::vector<int> StopsOf(const std::vector<AisleStop>& stops) {
    std::vector<int> order;
    for (const AisleStop& stop : stops)
      order.push_back(stop.stop);
    return order;
  }

  // The lanes of the aisle in walking order: the first rack row's slots ascending, then the other
  // row's descending (or each rack row as one lane).
  static std::vector<std::vector<AisleStop>> LanesOf(const Aisle& aisle, int firstSide,
                                                     bool bySlot) {
    std::map<std::pair<int, int>, std::vector<AisleStop>> lanes;
    for (const AisleStop& stop : aisle.stops) {
      const int rank = stop.side == firstSide ? 0 : 1;
      const int slot = bySlot ? (rank == 0 ? stop.slot : -stop.slot) : 0;
      lanes[{rank, slot}].push_back(stop);
    }
    std::vector<std::vector<AisleStop>> ordered;
    for (auto& [key, lane] : lanes)
      ordered.push_back(std::move(lane));
    return ordered;
  }

  // Lane by lane, each walked end to end, the first away from the entry side and the next back.
  static std::vector<int> Lanes(const Aisle& aisle, bool rising, int firstSide, bool bySlot) {
    std::vector<int> order;
    bool away = true;
    for (std::vector<AisleStop>& lane : LanesOf(aisle, firstSide, bySlot)) {
      const bool up = away == rising;
      std::stable_sort(lane.begin(), lane.end(), [up](const AisleStop& a, const AisleStop& b) {
        if (a.key != b.key)
          return up ? a.key < b.key : a.key > b.key;
        return up ? a.slot < b.slot : a.slot > b.slot;
      });
      for (const AisleStop& stop : lane)
        order.push_back(stop.stop);
      away = !away;
    }
    return order;
  }

  const WalkCosts& costs_;
  std::array<int, kAisles + 1> firstRow_{};
  std::vector<Aisle> aisles_;
};

}  // namespace

std::vector<int> AisleByAisleTour(const WalkCosts& costs, const NeighbourLists& lists,
                                  bool roundTrip) {
  return CompleteByNeighbourInsertion(costs, lists, AisleLayout(costs).Tour(roundTrip));
}

}  // namespace trasor
