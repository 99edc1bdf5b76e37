#include "shortest/OddCutBlossoms.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace trasor {

namespace {

// Flow below this is taken as none.
constexpr double kNoFlow = 1e-9;
// A blossom is taken as violated when the solution breaks it by more than this.
constexpr double kBroken = 1e-5;

// Maximum flows by Dinic on the pairs, each pair an edge both ways weighed min(use, 1 - use).
class PairFlow {
 public:
  PairFlow(int stops, const std::vector<PairUse>& pairs)
      : stops_(stops), out_(static_cast<std::size_t>(stops)) {
    for (const PairUse& p : pairs) {
      const double weight = std::max(0.0, std::min(p.use, 1 - p.use));
      if (weight <= kNoFlow)
        continue;
      out_[static_cast<std::size_t>(p.a)].push_back(static_cast<int>(to_.size()));
      to_.push_back(p.b);
      capacity_.push_back(weight);
      out_[static_cast<std::size_t>(p.b)].push_back(static_cast<int>(to_.size()));
      to_.push_back(p.a);
      capacity_.push_back(weight);
    }
  }

  // The stops on the source's side of a minimum cut between `source` and `sink`, as flags.
  std::vector<char> SourceSide(int source, int sink) {
    residual_ = capacity_;
    while (Levels(source, sink)) {
      next_.assign(static_cast<std::size_t>(stops_), 0);
      while (Push(source, sink, std::numeric_limits<double>::infinity()) > kNoFlow) {
      }
    }
    std::vector<char> side(static_cast<std::size_t>(stops_), 0);
    for (int v = 0; v < stops_; ++v)
      side[static_cast<std::size_t>(v)] = level_[static_cast<std::size_t>(v)] >= 0 ? 1 : 0;
    return side;
  }

 private:
  // Breadth first from the source over arcs with room left; true when the sink is reached.
  bool Levels(int source, int sink) {
    level_.assign(static_cast<std::size_t>(stops_), -1);
    std::vector<int> queue{source};
    level_[static_cast<std::size_t>(source)] = 0;
    for (std::size_t q = 0; q < queue.size(); ++q) {
      const int u = queue[q];
      for (const int a : out_[static_cast<std::size_t>(u)]) {
        const int v = to_[static_cast<std::size_t>(a)];
        if (residual_[static_cast<std::size_t>(a)] > kNoFlow &&
            level_[static_cast<std::size_t>(v)] < 0) {
          level_[static_cast<std::size_t>(v)] = level_[static_cast<std::size_t>(u)] + 1;
          queue.push_back(v);
        }
      }
    }
    return level_[static_cast<std::size_t>(sink)] >= 0;
  }

  double Push(int u, int sink, double most) {
    if (u == sink)
      return most;
    std::vector<int>& arcs = out_[static_cast<std::size_t>(u)];
    for (int& k = next_[static_cast<std::size_t>(u)]; k < static_cast<int>(arcs.size()); ++k) {
      const int a = arcs[static_cast<std::size_t>(k)];
      const int v = to_[static_cast<std::size_t>(a)];
      if (residual_[static_cast<std::size_t>(a)] <= kNoFlow ||
          level_[static_cast<std::size_t>(v)] != level_[static_cast<std::size_t>(u)] + 1)
        continue;
      const double pushed = Push(v, sink, std::min(most, residual_[static_cast<std::size_t>(a)]));
      if (pushed > kNoFlow) {
        residual_[static_cast<std::size_t>(a)] -= pushed;
        residual_[static_cast<std::size_t>(a ^ 1)] += pushed;
        return pushed;
      }
    }
    return 0;
  }

  int stops_;
  std::vector<std::vector<int>> out_;
  std::vector<int> to_;  // arc 2k and its twin 2k + 1
  std::vector<double> capacity_;
  std::vector<double> residual_;
  std::vector<int> level_;
  std::vector<int> next_;
};

// The cheapest blossom on the cut around `side`: each pair across it a tooth when used more than
// half, and where that makes an even number, the pair nearest to half changed over.
Blossom CheapestOnCut(int stops, const std::vector<PairUse>& pairs, const std::vector<char>& side) {
  std::vector<std::pair<int, int>> teeth;
  double cost = 0;
  double cheapestChange = std::numeric_limits<double>::infinity();
  int change = -1;
  for (int k = 0; k < static_cast<int>(pairs.size()); ++k) {
    const PairUse& p = pairs[static_cast<std::size_t>(k)];
    if (side[static_cast<std::size_t>(p.a)] == side[static_cast<std::size_t>(p.b)])
      continue;
    const bool tooth = p.use > 0.5;
    cost += tooth ? 1 - p.use : p.use;
    if (tooth)
      teeth.emplace_back(p.a, p.b);
    if (const double extra = std::fabs(1 - 2 * p.use); extra < cheapestChange) {
      cheapestChange = extra;
      change = k;
    }
  }
  if (teeth.size() % 2 == 0) {
    if (change < 0)
      return {};
    const PairUse& p = pairs[static_cast<std::size_t>(change)];
    const auto at = std::find(teeth.begin(), teeth.end(), std::make_pair(p.a, p.b));
    if (at != teeth.end())
      teeth.erase(at);
    else
      teeth.emplace_back(p.a, p.b);
    cost += cheapestChange;
  }
  Blossom blossom;
  blossom.violation = 1 - cost;
  const int inside = static_cast<int>(std::count(side.begin(), side.end(), 1));
  // The smaller side, as its row holds the pairs within; of two alike, the one without stop 0.
  const char handleSide =
      2 * inside < stops || (2 * inside == stops && side[0] == 0) ? char{1} : char{0};
  for (int v = 0; v < stops; ++v) {
    if (side[static_cast<std::size_t>(v)] == handleSide)
      blossom.handle.push_back(v);
  }
  for (auto& [u, v] : teeth) {
    if (side[static_cast<std::size_t>(u)] != handleSide)
      std::swap(u, v);
  }
  std::sort(teeth.begin(), teeth.end());
  blossom.teeth = std::move(teeth);
  return blossom;
}

}  // namespace

std::vector<Blossom> ViolatedBlossoms(int stops, const std::vector<PairUse>& pairs) {
  if (stops < 4)
    return {};
  PairFlow flow(stops, pairs);
  // Gusfield: each stop's cut against the stop it hangs from, which the stops on its side that
  // hung from the same stop then hang from.
  std::vector<int> parent(static_cast<std::size_t>(stops), 0);
  std::map<std::vector<int>, Blossom> byHandle;
  for (int s = 1; s < stops; ++s) {
    const int t = parent[static_cast<std::size_t>(s)];
    const std::vector<char> side = flow.SourceSide(s, t);
    for (int v = s + 1; v < stops; ++v) {
      if (side[static_cast<std::size_t>(v)] && parent[static_cast<std::size_t>(v)] == t)
        parent[static_cast<std::size_t>(v)] = s;
    }
    Blossom blossom = CheapestOnCut(stops, pairs, side);
    if (blossom.violation <= kBroken || blossom.teeth.size() < 3 || blossom.handle.size() < 2)
      continue;
    auto [at, added] = byHandle.try_emplace(blossom.handle, blossom);
    if (!added && blossom.violation > at->second.violation)
      at->second = std::move(blossom);
  }
  std::vector<Blossom> blossoms;
  for (auto& [handle, blossom] : byHandle)
    blossoms.push_back(std::move(blossom));
  std::stable_sort(blossoms.begin(), blossoms.end(),
                   [](const Blossom& a, const Blossom& b) { return a.violation > b.violation; });
  return blossoms;
}

}  // namespace trasor
