#include "shortest/CombTeeth.h"

#include <algorithm>
#include <limits>

#include "shortest/AugmentingFlow.h"

namespace trasor {

namespace {

// Use below this is no use: the pair is left out of the cuts.
constexpr double kNoUse = 1e-9;
// Flow pushed beyond what reaches the sinks: arcs from the source and into the sink.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
// Augmenting paths per tooth at most; the LP's use comes in halves and quarters, so a few do.
constexpr int kMostPathsPerStop = 4;

// Maximum flow on the pairs' use, both ways round, from a few stops to a few others, and the
// stops the flow's source side keeps.
class UseFlow {
 public:
  UseFlow(int stops, const std::vector<PairUse>& pairs) : stops_(stops), flow_(stops + 2) {
    for (const PairUse& pair : pairs) {
      if (pair.use > kNoUse) {
        flow_.AddArc(pair.u, pair.v, pair.use);
        flow_.AddArc(pair.v, pair.u, pair.use);
      }
    }
    pairArcs_ = flow_.ArcCount();
  }

  // The stops on the source side of a minimum cut between `from` and `to`, those the residual
  // reaches from the sources, and the use that leaves them; empty when the flow did not settle.
  CombTooth Cut(const std::vector<int>& from, const std::vector<int>& to) {
    flow_.Restore(pairArcs_);
    const int source = stops_;
    const int sink = stops_ + 1;
    for (const int v : from)
      flow_.AddArc(source, v, kUnbounded);
    for (const int v : to)
      flow_.AddArc(v, sink, kUnbounded);
    for (int path = 0;; ++path) {
      if (path > kMostPathsPerStop * stops_)
        return {};
      if (flow_.Augment(source, sink, kNoUse, kUnbounded) == 0)
        break;
    }
    CombTooth tooth;
    for (int v = 0; v < stops_; ++v) {
      if (flow_.Reached(v))
        tooth.stops.push_back(v);
    }
    for (std::size_t a = 0; a < pairArcs_; ++a) {
      if (flow_.Reached(flow_.From(a)) && !flow_.Reached(flow_.To(a)))
        tooth.leaving += flow_.Capacity(a);
    }
    return tooth;
  }

 private:
  int stops_;
  AugmentingFlow flow_;       // the stops, then the source and the sink
  std::size_t pairArcs_ = 0;  // the pairs' arcs, before any terminal's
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
