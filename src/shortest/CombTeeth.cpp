#include "shortest/CombTeeth.h"

#include <algorithm>
#include <limits>

namespace trasor {

namespace {

// Use below this is no use: the pair is left out of the cuts.
constexpr double kNoUse = 1e-9;
// Flow pushed beyond what reaches the sinks: arcs from the source and into the sink.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
// Augmenting paths per tooth at most; the LP's use comes in halves and quarters, so a few do.
constexpr int kMostPathsPerStop = 4;

// Maximum flow on the pairs' use, both ways round, from a few stops to a few others
// (Edmonds-Karp), and the stops the flow's source side keeps.
class UseFlow {
 public:
  UseFlow(int stops, const std::vector<PairUse>& pairs)
      : stops_(stops), out_(static_cast<std::size_t>(stops + 2)) {
    for (const PairUse& pair : pairs) {
      if (pair.use > kNoUse)
        AddEdge(pair.u, pair.v, pair.use);
    }
    fixedArcs_ = arcs_.size();
  }

  // The stops on the source side of a minimum cut between `from` and `to`, those the residual
  // reaches from the sources, and the use that leaves them; empty when the flow did not settle.
  CombTooth Cut(const std::vector<int>& from, const std::vector<int>& to) {
    ResetTerminals();
    const int source = stops_;
    const int sink = stops_ + 1;
    for (const int v : from)
      AddArc(source, v, kUnbounded);
    for (const int v : to)
      AddArc(v, sink, kUnbounded);
    std::vector<int> via(static_cast<std::size_t>(stops_ + 2));
    for (int path = 0;; ++path) {
      if (path > kMostPathsPerStop * stops_)
        return {};
      if (!Augment(source, sink, via))
        break;
    }
    CombTooth tooth;
    for (int v = 0; v < stops_; ++v) {
      if (via[static_cast<std::size_t>(v)] != -1)
        tooth.stops.push_back(v);
    }
    for (std::size_t a = 0; a < fixedArcs_; ++a) {
      const Arc& arc = arcs_[a];
      if (via[static_cast<std::size_t>(arc.from)] != -1 &&
          via[static_cast<std::size_t>(arc.to)] == -1)
        tooth.leaving += arc.use;
    }
    return tooth;
  }

 private:
  struct Arc {
    int from = 0;
    int to = 0;
    double use = 0;       // the pair's use, one way
    double capacity = 0;  // left for the flow
  };

  void AddEdge(int u, int v, double use) {
    AddArc(u, v, use);
    AddArc(v, u, use);
  }
  // An arc and its twin, the residual way back, next to it.
  void AddArc(int u, int v, double capacity) {
    out_[static_cast<std::size_t>(u)].push_back(static_cast<int>(arcs_.size()));
    arcs_.push_back({u, v, capacity, capacity});
    out_[static_cast<std::size_t>(v)].push_back(static_cast<int>(arcs_.size()));
    arcs_.push_back({v, u, 0, 0});
  }

  // The arcs of the pairs at their use again, those of the last terminals gone.
  void ResetTerminals() {
    arcs_.resize(fixedArcs_);
    for (std::vector<int>& out : out_) {
      while (!out.empty() && static_cast<std::size_t>(out.back()) >= fixedArcs_)
        out.pop_back();
    }
    out_[static_cast<std::size_t>(stops_)].clear();
    out_[static_cast<std::size_t>(stops_ + 1)].clear();
    for (Arc& arc : arcs_)
      arc.capacity = arc.use;
  }

  // One shortest augmenting path pushed; false when none is left, `via` then marking (not -1)
  // what the residual reaches from the source.
  bool Augment(int source, int sink, std::vector<int>& via) {
    std::fill(via.begin(), via.end(), -1);
    via[static_cast<std::size_t>(source)] = -2;
    std::vector<int> queue{source};
    for (std::size_t q = 0; q < queue.size() && via[static_cast<std::size_t>(sink)] == -1; ++q) {
      for (const int a : out_[static_cast<std::size_t>(queue[q])]) {
        const Arc& arc = arcs_[static_cast<std::size_t>(a)];
        if (arc.capacity > kNoUse && via[static_cast<std::size_t>(arc.to)] == -1) {
          via[static_cast<std::size_t>(arc.to)] = a;
          queue.push_back(arc.to);
        }
      }
    }
    if (via[static_cast<std::size_t>(sink)] == -1)
      return false;
    double push = kUnbounded;
    for (int v = sink; v != source;) {
      const Arc& arc = arcs_[static_cast<std::size_t>(via[static_cast<std::size_t>(v)])];
      push = std::min(push, arc.capacity);
      v = arc.from;
    }
    for (int v = sink; v != source;) {
      const int a = via[static_cast<std::size_t>(v)];
      arcs_[static_cast<std::size_t>(a)].capacity -= push;
      arcs_[static_cast<std::size_t>(a ^ 1)].capacity += push;
      v = arcs_[static_cast<std::size_t>(a)].from;
    }
    return true;
  }

  int stops_;
  std::vector<std::vector<int>> out_;  // stops, then the source and the sink
  std::vector<Arc> arcs_;              // arc 2k and its twin 2k + 1
  std::size_t fixedArcs_ = 0;          // the pairs' arcs, before any terminal's
};

}  // namespace

std::vector<CombTooth> CombTeeth(int stops, const std::vector<PairUse>& pairs,
                                 const std::vector<int>& handle) {
  std::vector<char> inside(static_cast<std::size_t>(stops), 0);
  for (const int v : handle)
    inside[static_cast<std::size_t>(v)] = 1;
  // The most used pair out of the handle at each of its stops.
  std::vector<int> leadsTo(static_cast<std::size_t>(stops), -1);
  std::vector<double> most(static_cast<std::size_t>(stops), kNoUse);
  for (const PairUse& pair : pairs) {
    for (const auto& [at, other] : {std::pair{pair.u, pair.v}, std::pair{pair.v, pair.u}}) {
      if (inside[static_cast<std::size_t>(at)] && !inside[static_cast<std::size_t>(other)] &&
          pair.use > most[static_cast<std::size_t>(at)]) {
        most[static_cast<std::size_t>(at)] = pair.use;
        leadsTo[static_cast<std::size_t>(at)] = other;
      }
    }
  }
  UseFlow flow(stops, pairs);
  std::vector<CombTooth> teeth;
  for (const int u : handle) {
    const int out = leadsTo[static_cast<std::size_t>(u)];
    if (out < 0)
      continue;
    std::vector<int> rest;
    for (const int v : handle) {
      if (v != u)
        rest.push_back(v);
    }
    if (rest.empty())
      continue;
    CombTooth tooth = flow.Cut({u, out}, rest);
    if (!tooth.stops.empty())
      teeth.push_back(std::move(tooth));
  }
  return teeth;
}

}  // namespace trasor
