#include "shortest/OneTreeBound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "shortest/ProgressPacer.h"

namespace trasor {

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
// The sums of the bound and of a route add the same kind of doubles in another order; the bound
// gives up this much so that rounding never lifts it above the optimum.
constexpr double kRoundingSlack = 1e-6;  // metres
// Volgenant-Jonker: the step follows this share of the last direction besides the new one.
constexpr double kNewDirection = 0.7;
constexpr double kStepShrink = 0.5;
constexpr double kFirstStepScale = 2.0;

// A binary heap of stops by key with decrease-key: Prim's queue without stale entries.
class StopHeap {
 public:
  explicit StopHeap(int stops) : where_(static_cast<std::size_t>(stops), kAbsent) {}

  bool Empty() const { return heap_.empty(); }
  void Clear() {
    for (const Entry& entry : heap_)
      where_[static_cast<std::size_t>(entry.stop)] = kAbsent;
    heap_.clear();
  }
  // Inserts the stop or lowers its key.
  void Offer(int stop, double key) {
    std::size_t at = static_cast<std::size_t>(where_[static_cast<std::size_t>(stop)]);
    if (where_[static_cast<std::size_t>(stop)] == kAbsent) {
      at = heap_.size();
      heap_.push_back({key, stop});
    } else if (key >= heap_[at].key) {
      return;
    } else {
      heap_[at].key = key;
    }
    SiftUp(at);
  }
  int PopMin() {
    const int stop = heap_.front().stop;
    where_[static_cast<std::size_t>(stop)] = kAbsent;
    const Entry last = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) {
      heap_.front() = last;
      SiftDown(0);
    }
    return stop;
  }

 private:
  static constexpr int kAbsent = -1;
  struct Entry {
    double key;
    int stop;
  };

  void Place(std::size_t at, const Entry& entry) {
    heap_[at] = entry;
    where_[static_cast<std::size_t>(entry.stop)] = static_cast<int>(at);
  }
  void SiftUp(std::size_t at) {
    const Entry entry = heap_[at];
    while (at > 0) {
      const std::size_t parent = (at - 1) / 2;
      if (!(entry.key < heap_[parent].key))
        break;
      Place(at, heap_[parent]);
      at = parent;
    }
    Place(at, entry);
  }
  void SiftDown(std::size_t at) {
    const Entry entry = heap_[at];
    const std::size_t size = heap_.size();
    while (true) {
      std::size_t child = 2 * at + 1;
      if (child >= size)
        break;
      if (child + 1 < size && heap_[child + 1].key < heap_[child].key)
        ++child;
      if (!(heap_[child].key < entry.key))
        break;
      Place(at, heap_[child]);
      at = child;
    }
    Place(at, entry);
  }

  std::vector<Entry> heap_;
  std::vector<int> where_;  // per stop: its place in the heap, or kAbsent
};

// One 1-tree under the penalties: its weight and the degree of every stop in it.
class OneTree {
 public:
  explicit OneTree(const BoundGraph& graph, bool openPath)
      : graph_(graph),
        n_(graph.Stops()),
        openPath_(openPath),
        key_(static_cast<std::size_t>(n_)),
        parent_(static_cast<std::size_t>(n_)),
        inTree_(static_cast<std::size_t>(n_)),
        degree_(static_cast<std::size_t>(n_)),
        isNeighbourOfStart_(static_cast<std::size_t>(n_), 0),
        heap_(n_) {
    for (const BoundGraph::Edge* e = graph.Begin(0); e != graph.End(0); ++e)
      isNeighbourOfStart_[static_cast<std::size_t>(e->to)] = 1;
  }

  // The Lagrangian value: the tree's weight under the penalised costs minus twice the penalties.
  double Weigh(const std::vector<double>& pi) {
    std::fill(degree_.begin(), degree_.end(), 0);
    // A round trip's 1-tree spans the stops but 0 and joins 0 by its two cheapest edges; the open
    // path's spans every stop and joins the dummy to 0 and to the stop of least penalty.
    const int first = openPath_ ? 0 : 1;
    double weight = Spanning(pi, first);
    if (openPath_) {
      int cheapest = -1;
      for (int v = 1; v < n_; ++v) {
        if (cheapest < 0 ||
            pi[static_cast<std::size_t>(v)] < pi[static_cast<std::size_t>(cheapest)])
          cheapest = v;
      }
      weight += pi[0];
      ++degree_[0];
      if (cheapest >= 0) {
        weight += pi[static_cast<std::size_t>(cheapest)];
        ++degree_[static_cast<std::size_t>(cheapest)];
      }
    } else {
      weight += JoinTheStart(pi);
    }
    double penalties = 0;
    for (const double p : pi)
      penalties += p;
    return weight - 2 * penalties;
  }

  int Degree(int u) const { return degree_[static_cast<std::size_t>(u)]; }

 private:
  double Standin(const std::vector<double>& pi, int u) const {
    return graph_.Reach(u) / 2 + pi[static_cast<std::size_t>(u)];
  }

  // Prim from the stop of least stand-in part, whose star carries every stand-in edge.
  double Spanning(const std::vector<double>& pi, int first) {
    const int count = n_ - first;
    if (count <= 1)
      return 0;
    int centre = first;
    for (int u = first; u < n_; ++u) {
      if (Standin(pi, u) < Standin(pi, centre))
        centre = u;
    }
    heap_.Clear();
    const double centreStandin = Standin(pi, centre);
    for (int u = first; u < n_; ++u) {
      key_[static_cast<std::size_t>(u)] = kInfinite;
      parent_[static_cast<std::size_t>(u)] = -1;
      inTree_[static_cast<std::size_t>(u)] = 0;
    }
    for (int u = first; u < n_; ++u) {
      if (u == centre || !(centreStandin < kInfinite))
        continue;
      const double standin = Standin(pi, u) + centreStandin;
      if (standin < kInfinite) {
        key_[static_cast<std::size_t>(u)] = standin;
        parent_[static_cast<std::size_t>(u)] = centre;
        heap_.Offer(u, standin);
      }
    }
    key_[static_cast<std::size_t>(centre)] = 0;
    heap_.Offer(centre, 0.0);
    double weight = 0;
    int joined = 0;
    while (!heap_.Empty()) {
      const int u = heap_.PopMin();
      inTree_[static_cast<std::size_t>(u)] = 1;
      ++joined;
      weight += key_[static_cast<std::size_t>(u)];
      const int parent = parent_[static_cast<std::size_t>(u)];
      if (parent >= 0) {
        ++degree_[static_cast<std::size_t>(u)];
        ++degree_[static_cast<std::size_t>(parent)];
      }
      const double piU = pi[static_cast<std::size_t>(u)];
      for (const BoundGraph::Edge* e = graph_.Begin(u); e != graph_.End(u); ++e) {
        const int v = e->to;
        if (v < first || inTree_[static_cast<std::size_t>(v)])
          continue;
        const double metres = e->metres + piU + pi[static_cast<std::size_t>(v)];
        if (metres < key_[static_cast<std::size_t>(v)]) {
          key_[static_cast<std::size_t>(v)] = metres;
          parent_[static_cast<std::size_t>(v)] = u;
          heap_.Offer(v, metres);
        }
      }
    }
    // Without stand-ins (every list complete) the neighbour graph is complete, so all are joined.
    return joined == count ? weight : kInfinite;
  }

  // The two cheapest edges from 0: its neighbours at their costs, every other stop at its
  // stand-in.
  double JoinTheStart(const std::vector<double>& pi) {
    double best = kInfinite;
    double second = kInfinite;
    int bestStop = -1;
    int secondStop = -1;
    const auto offer = [&](double metres, int v) {
      if (metres < best) {
        second = best;
        secondStop = bestStop;
        best = metres;
        bestStop = v;
      } else if (metres < second) {
        second = metres;
        secondStop = v;
      }
    };
    for (const BoundGraph::Edge* e = graph_.Begin(0); e != graph_.End(0); ++e)
      offer(e->metres + pi[0] + pi[static_cast<std::size_t>(e->to)], e->to);
    const double startStandin = Standin(pi, 0);
    if (startStandin < kInfinite) {
      for (int v = 1; v < n_; ++v) {
        if (!isNeighbourOfStart_[static_cast<std::size_t>(v)])
          offer(startStandin + Standin(pi, v), v);
      }
    }
    if (secondStop < 0) {
      // One other stop only: the round trip walks to it and back.
      if (bestStop < 0)
        return 0;
      degree_[0] += 2;
      degree_[static_cast<std::size_t>(bestStop)] += 2;
      return 2 * best;
    }
    degree_[0] += 2;
    ++degree_[static_cast<std::size_t>(bestStop)];
    ++degree_[static_cast<std::size_t>(secondStop)];
    return best + second;
  }

  const BoundGraph& graph_;
  int n_;
  bool openPath_;
  std::vector<double> key_;
  std::vector<int> parent_;
  std::vector<char> inTree_;
  std::vector<int> degree_;
  std::vector<char> isNeighbourOfStart_;
  StopHeap heap_;
};

}  // namespace

// Every pair that one of the lists holds, gathered by its lower stop and made unique there.
BoundGraph::BoundGraph(const StopCosts& costs, const NeighbourLists& lists) : n_(costs.Stops()) {
  std::vector<std::vector<int>> higher(static_cast<std::size_t>(n_));
  for (int u = 0; u < n_; ++u) {
    for (const auto* list : {&lists.successors[static_cast<std::size_t>(u)],
                             &lists.predecessors[static_cast<std::size_t>(u)]}) {
      for (const Neighbour& neighbour : *list) {
        if (neighbour.stop != u)
          higher[static_cast<std::size_t>(std::min(u, neighbour.stop))].push_back(
              std::max(u, neighbour.stop));
      }
    }
  }
  std::vector<int> degree(static_cast<std::size_t>(n_), 0);
  for (int u = 0; u < n_; ++u) {
    std::vector<int>& vs = higher[static_cast<std::size_t>(u)];
    std::sort(vs.begin(), vs.end());
    vs.erase(std::unique(vs.begin(), vs.end()), vs.end());
    degree[static_cast<std::size_t>(u)] += static_cast<int>(vs.size());
    for (const int v : vs)
      ++degree[static_cast<std::size_t>(v)];
  }
  begin_.assign(static_cast<std::size_t>(n_) + 1, 0);
  for (int u = 0; u < n_; ++u)
    begin_[static_cast<std::size_t>(u) + 1] =
        begin_[static_cast<std::size_t>(u)] + degree[static_cast<std::size_t>(u)];
  edges_.resize(static_cast<std::size_t>(begin_.back()));
  std::vector<int> fill(begin_.begin(), begin_.end() - 1);
  for (int u = 0; u < n_; ++u) {
    for (const int v : higher[static_cast<std::size_t>(u)]) {
      const double metres = std::min(costs(u, v), costs(v, u));
      edges_[static_cast<std::size_t>(fill[static_cast<std::size_t>(u)]++)] = {v, metres};
      edges_[static_cast<std::size_t>(fill[static_cast<std::size_t>(v)]++)] = {u, metres};
    }
  }
  reach_.resize(static_cast<std::size_t>(n_));
  for (int u = 0; u < n_; ++u)
    reach_[static_cast<std::size_t>(u)] =
        std::min(lists.SuccessorReach(u), lists.PredecessorReach(u));
}

LowerBound OneTreeLowerBound(const StopCosts& costs, const NeighbourLists& lists,
                             const BoundOptions& options) {
  return OneTreeLowerBound(BoundGraph(costs, lists), options);
}

LowerBound OneTreeLowerBound(const BoundGraph& graph, const BoundOptions& options) {
  const int n = graph.Stops();
  LowerBound result;
  if (n <= 1)
    return result;
  OneTree tree(graph, options.openPath);
  ProgressPacer pacer(options.progress);
  std::vector<double> pi(static_cast<std::size_t>(n), 0.0);
  if (options.startPenalties != nullptr && options.startPenalties->size() == pi.size())
    pi = *options.startPenalties;
  std::vector<double> direction(static_cast<std::size_t>(n), 0.0);
  double best = -kInfinite;
  double scale = kFirstStepScale;
  int sinceBetter = 0;
  const int steps = std::max(options.steps, 1);
  const int patience = std::max(5, steps / 20);
  for (int step = 0; step < steps; ++step) {
    const double value = tree.Weigh(pi);
    if (value > best + 1e-9) {
      best = value;
      result.penalties = pi;
      sinceBetter = 0;
    } else if (++sinceBetter >= patience) {
      scale *= kStepShrink;
      sinceBetter = 0;
    }
    if (options.progress != nullptr) {
      if (options.progress->StopRequested())
        break;
      if (pacer.Due(ProgressPacer::kUnitsPerTreeEdge * graph.Edges()))
        options.progress->Report(
            {options.progressFrom + options.progressSpan * step / steps, options.upperBound});
    }
    double squares = 0;
    for (int u = 0; u < n; ++u) {
      const double g = tree.Degree(u) - 2;
      direction[static_cast<std::size_t>(u)] =
          kNewDirection * g + (1 - kNewDirection) * direction[static_cast<std::size_t>(u)];
      squares += g * g;
    }
    if (squares == 0)
      break;  // the 1-tree is a route: nothing is shorter than it
    const double gap = options.upperBound - value;
    if (gap <= 0)
      break;
    const double length = scale * gap / squares;
    for (int u = 0; u < n; ++u)
      pi[static_cast<std::size_t>(u)] += length * direction[static_cast<std::size_t>(u)];
  }
  if (best > 0)
    result.metres = best - kRoundingSlack * (1 + best * 1e-9);
  return result;
}

}  // namespace trasor
