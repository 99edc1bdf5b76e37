#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/CompilerWorkarounds.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"
#include "shortest/RoutingGraph.h"
#include "shortest/ShortestRouteFinder.h"
#include "shortest/TourCosts.h"
#include "shortest/WalkCosts.h"
#include "shortest/WalkDistances.h"
#include "warehouse/BuiltInMap.h"
#include "warehouse/uMapa.h"

namespace trasor::testing {

inline TSeznamm ShortestTestMap() {
  TSeznamm map;
  for (const BuiltInMapRow& row : kBuiltInMap) {
    map.AddMapa(std::string(row.pozice), std::string(row.souradniceZ), std::string(row.souradniceX),
                std::string(row.posunZ));
  }
  return map;
}

// A small deterministic generator (SplitMix64), so a seed names the same batch everywhere.
class BatchRandom {
 public:
  explicit BatchRandom(std::uint64_t seed) : state_(seed) {}
  int Between(int low, int high) {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return low + static_cast<int>(z % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_;
};

inline std::string TwoDigits(int value) {
  TRASOR_GCC12_FALSE_RESTRICT_BEGIN
  return value < 10 ? "0" + FormatInt(value) : FormatInt(value);
  TRASOR_GCC12_FALSE_RESTRICT_END
}

// A realistic batch of `count` distinct positions: places of the aisle rows 1-5, 12-19 and 22
// (sections 1 to 29; rack row 1 to 34, rack row 19 to 26), slots 1 to `highestSlot`, letters a to
// c, and now and then a boundary place of the cross rows 7, 8, 10 and 11.
inline std::vector<std::string> RandomBatch(std::uint64_t seed, int count, int highestSlot = 5) {
  static const std::vector<int> kAisleRows{1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 22};
  static const std::vector<std::string> kCrossPlaces{
      "07-01-01a", "07-03-01b", "07-05-01c", "07-07-01a", "08-02-01c", "08-04-01b",
      "08-06-01a", "10-02-01a", "10-04-01c", "10-05-01b", "11-01-01b", "11-01-01c"};
  BatchRandom random(seed);
  std::vector<std::string> batch;
  std::set<std::string> seen;
  while (static_cast<int>(batch.size()) < count) {
    std::string pozice;
    if (random.Between(1, 12) == 1) {
      pozice = kCrossPlaces[static_cast<std::size_t>(
          random.Between(0, static_cast<int>(kCrossPlaces.size()) - 1))];
    } else {
      const int row = kAisleRows[static_cast<std::size_t>(
          random.Between(0, static_cast<int>(kAisleRows.size()) - 1))];
      const int sections = row == 1 ? 34 : row == 19 ? 26 : 29;
      const std::string letter(1, static_cast<char>('a' + random.Between(0, 2)));
      // The slot before the section, the order the batches were first drawn in: within one
      // expression the order of the draws would differ between compilers.
      const int slot = random.Between(1, highestSlot);
      const int section = random.Between(1, sections);
      pozice = TwoDigits(row) + "-" + TwoDigits(section) + "-" + TwoDigits(slot) + letter;
    }
    if (seen.insert(pozice).second)
      batch.push_back(pozice);
  }
  return batch;
}

// `count` places of both rack rows of one aisle (1 to 7) at slots lowestSlot to highestSlot.
inline std::vector<std::string> OneAisleBatch(std::uint64_t seed, int count, int aisle,
                                              int lowestSlot, int highestSlot) {
  static const std::vector<std::pair<int, int>> kRows{{1, 2},   {3, 4},   {5, 12}, {13, 14},
                                                      {15, 16}, {17, 18}, {19, 22}};
  BatchRandom random(seed);
  const auto [first, second] = kRows[static_cast<std::size_t>(aisle - 1)];
  std::vector<std::string> batch;
  std::set<std::string> seen;
  while (static_cast<int>(batch.size()) < count) {
    const int row = random.Between(0, 1) == 0 ? first : second;
    const int sections = row == 1 ? 34 : row == 19 ? 26 : 29;
    const std::string letter(1, static_cast<char>('a' + random.Between(0, 2)));
    const int slot = random.Between(lowestSlot, highestSlot);  // before the section, as above
    const int section = random.Between(1, sections);
    const std::string pozice =
        TwoDigits(row) + "-" + TwoDigits(section) + "-" + TwoDigits(slot) + letter;
    if (seen.insert(pozice).second)
      batch.push_back(pozice);
  }
  return batch;
}

// A batch that changes slots: `count` places of both rack rows of one aisle at slots 3 to 9, so
// every walk into and out of the aisle can change slot on the map.
inline std::vector<std::string> SlotChangingBatch(std::uint64_t seed, int count) {
  return OneAisleBatch(seed, count, BatchRandom(seed).Between(1, 7), 3, 9);
}

// Test-only oracle: the shortest walks between all places of a graph by Floyd-Warshall over the
// whole graph, every place a possible stop on the way.
class FloydWarshallWalks {
 public:
  explicit FloydWarshallWalks(const RoutingGraph& graph)
      : graph_(graph), n_(static_cast<std::size_t>(graph.VertexCount())), metres_(n_ * n_) {
    for (std::size_t u = 0; u < n_; ++u) {
      for (std::size_t v = 0; v < n_; ++v)
        metres_[u * n_ + v] = graph.Edge(static_cast<int>(u), static_cast<int>(v));
    }
    for (std::size_t k = 0; k < n_; ++k) {
      for (std::size_t u = 0; u < n_; ++u) {
        const double toK = metres_[u * n_ + k];
        for (std::size_t v = 0; v < n_; ++v)
          metres_[u * n_ + v] = std::min(metres_[u * n_ + v], toK + metres_[k * n_ + v]);
      }
    }
  }
  double Metres(const std::string& from, const std::string& to) const {
    return metres_[static_cast<std::size_t>(graph_.IndexOf(from)) * n_ +
                   static_cast<std::size_t>(graph_.IndexOf(to))];
  }

 private:
  const RoutingGraph& graph_;
  std::size_t n_;
  std::vector<double> metres_;
};

// The round-trip costs between the start (stop 0) and the given positions (stops 1..n).
inline TourCosts CostsOf(const RoutingGraph& graph, const std::vector<std::string>& positions) {
  std::vector<int> vertices{graph.StartVertex()};
  for (const std::string& pozice : positions)
    vertices.push_back(graph.IndexOf(pozice));
  const WalkDistances walks(graph);
  TourCosts costs(static_cast<int>(vertices.size()));
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    for (std::size_t j = 0; j < vertices.size(); ++j)
      costs.Set(static_cast<int>(i), static_cast<int>(j), walks.Metres(vertices[i], vertices[j]));
  }
  return costs;
}

// The oracle's costs between the start (stop 0) and the positions (stops 1..n): Floyd-Warshall
// over the graph with end places at every slot 1..9.
inline TourCosts OracleCosts(const TSeznamm& map, const std::vector<std::string>& positions) {
  const RoutingGraph full(map, positions, EndSlots::Every);
  const FloydWarshallWalks walks(full);
  std::vector<std::string> places{"08-07-01c"};
  places.insert(places.end(), positions.begin(), positions.end());
  TourCosts costs(static_cast<int>(places.size()));
  for (std::size_t i = 0; i < places.size(); ++i) {
    for (std::size_t j = 0; j < places.size(); ++j)
      costs.Set(static_cast<int>(i), static_cast<int>(j), walks.Metres(places[i], places[j]));
  }
  return costs;
}

// The route that the planner's own route command lays out for the batch (one line per position,
// all taking part), and its route length.
inline PlannedRoute PlanWithTheRouteCommand(const std::vector<std::string>& batch) {
  TPlanner planner([] { return 0.0; });
  for (std::size_t i = 0; i < batch.size(); ++i)
    planner.BatchLines().AddData(FormatInt(static_cast<long long>(1000 + i % 4)), batch[i], "1", "",
                                 "1", "99999", "0");
  PlannedRoute planned;
  if (const auto route = planner.ComputeRoute()) {
    for (const TPozice& node : route->route)
      planned.nodes.push_back(node.Pozice);
  }
  planned.lengthM = planner.MeasureRoute();
  return planned;
}

}  // namespace trasor::testing
