#include "shortest/TourProof.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "shortest/ProgressPacer.h"

namespace trasor {

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
// The bound's sums add tens of doubles in another order than the route's; a branch whose bound
// comes this close to the route to beat holds nothing shorter by more than rounding.
constexpr double kTolerance = 1e-6;  // metres
// Volgenant-Jonker: each step follows this share of the new subgradient, the rest of the last
// direction.
constexpr double kNewDirection = 0.7;
// The ascent at the root: steps per stop, and where its step scale stops halving.
constexpr int kRootStepsPerStop = 10;
constexpr int kFewestRootSteps = 300;
constexpr double kSmallestScale = 1e-4;
// Branches start from their parent's penalties and need few steps to follow a fixed edge.
constexpr int kBranchSteps = 25;
constexpr double kBranchScale = 0.5;
constexpr int kBranchPatience = 4;
constexpr long long kProgressUnitsPerCell = 3;

enum EdgeState : signed char { kOut = -1, kFree = 0, kIn = 1 };

struct Ascent {
  double bound = -kInfinite;
  bool tour = false;  // the tree at the best penalties is a route through every stop
};

class BranchAndBound {
 public:
  BranchAndBound(const TourCosts& costs, std::vector<int> incumbent, double incumbentMetres,
                 const ProofOptions& options)
      : costs_(costs),
        open_(options.openPath),
        stops_(costs.Stops()),
        m_(open_ ? stops_ + 1 : stops_),
        root_(open_ ? stops_ : 0),
        options_(options),
        pacer_(options.progress),
        symmetric_(Cells(), 0.0),
        state_(Cells(), kFree),
        forced_(static_cast<std::size_t>(m_), 0),
        degree_(static_cast<std::size_t>(m_), 0),
        parent_(static_cast<std::size_t>(m_), -1),
        key_(static_cast<std::size_t>(m_)),
        inTree_(static_cast<std::size_t>(m_)),
        best_(std::move(incumbent)),
        bestMetres_(incumbentMetres) {
    double longest = 0;
    for (int i = 0; i < m_; ++i) {
      for (int j = 0; j < m_; ++j) {
        const double metres = i == j ? 0 : Undirected(i, j);
        symmetric_[Cell(i, j)] = metres;
        longest = std::max(longest, metres);
      }
    }
    // Heavier than any route, so that a tree takes every fixed edge it can.
    fixedBonus_ = 1e6 + 4 * longest * m_;
    if (open_)
      Fix(root_, 0, kIn);  // the open path closed through the dummy stop: dummy - 0 - ... - dummy
  }

  ProofResult Run() {
    ProofResult result;
    std::vector<double> pi(static_cast<std::size_t>(m_), 0.0);
    const int rootSteps = std::max(kFewestRootSteps, kRootStepsPerStop * m_);
    const Ascent root = Ascend(pi, rootSteps, 2.0, std::max(10, m_ / 4));
    rootBound_ = root.bound;
    if (options_.work > 0 && !Settled(root.bound))
      Explore(pi, root);
    result.tour = best_;
    result.metres = bestMetres_;
    result.proven = !aborted_ && (options_.work > 0 || Settled(root.bound));
    // The bound given up by a hair, so that rounding never lifts it above the optimum.
    result.lowerBound =
        result.proven ? bestMetres_ : std::min(rootBound_, bestMetres_) - kTolerance;
    result.workDone = work_;
    return result;
  }

 private:
  std::size_t Cells() const { return static_cast<std::size_t>(m_) * static_cast<std::size_t>(m_); }
  std::size_t Cell(int i, int j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(m_) + static_cast<std::size_t>(j);
  }

  // The undirected cost of a pair: the cheaper direction. The open path leaves stop 0 once and
  // never returns to it, and its dummy stop joins the path's two ends at no cost.
  double Undirected(int i, int j) const {
    if (open_) {
      if (i == root_ || j == root_)
        return 0;
      if (i == 0)
        return costs_(0, j);
      if (j == 0)
        return costs_(0, i);
    }
    return std::min(costs_(i, j), costs_(j, i));
  }

  bool Settled(double bound) const { return bound >= bestMetres_ - kTolerance; }
  bool OutOfWork() const { return options_.work > 0 && work_ >= options_.work; }

  void Fix(int u, int v, EdgeState state) {
    state_[Cell(u, v)] = state_[Cell(v, u)] = state;
    if (state == kIn) {
      ++forced_[static_cast<std::size_t>(u)];
      ++forced_[static_cast<std::size_t>(v)];
    }
    log_.push_back({u, v});
  }
  void UndoTo(std::size_t mark) {
    while (log_.size() > mark) {
      const auto [u, v] = log_.back();
      log_.pop_back();
      if (state_[Cell(u, v)] == kIn) {
        --forced_[static_cast<std::size_t>(u)];
        --forced_[static_cast<std::size_t>(v)];
      }
      state_[Cell(u, v)] = state_[Cell(v, u)] = kFree;
    }
  }
  bool Full(int u) const { return forced_[static_cast<std::size_t>(u)] >= 2; }

  // The penalised cost of an edge as the tree sees it: an excluded edge, or a free one at a stop
  // with two fixed edges, cannot be used.
  double TreeCost(int u, int v, const std::vector<double>& pi) const {
    const std::size_t cell = Cell(u, v);
    const signed char state = state_[cell];
    if (state == kOut || (state == kFree && (Full(u) || Full(v))))
      return kInfinite;
    const double metres =
        symmetric_[cell] + pi[static_cast<std::size_t>(u)] + pi[static_cast<std::size_t>(v)];
    return state == kIn ? metres - fixedBonus_ : metres;
  }

  // The minimum 1-tree under the penalties: a spanning tree of every stop but the root, joined to
  // the root by its two cheapest edges. Its Lagrangian value, or infinity when the fixed edges
  // leave no route.
  double Weigh(const std::vector<double>& pi) {
    work_ += static_cast<long long>(Cells());
    std::fill(degree_.begin(), degree_.end(), 0);
    const int first = root_ == 0 ? 1 : 0;
    for (int v = 0; v < m_; ++v) {
      key_[static_cast<std::size_t>(v)] = kInfinite;
      parent_[static_cast<std::size_t>(v)] = -1;
      inTree_[static_cast<std::size_t>(v)] = v == root_ ? 1 : 0;
    }
    // The stops not yet in the tree, so that each step of Prim looks at those alone.
    outside_.clear();
    for (int v = first; v < m_; ++v) {
      if (v != root_ && v != first)
        outside_.push_back(v);
    }
    double weight = 0;
    int fixedUsed = 0;
    int u = first;
    key_[static_cast<std::size_t>(u)] = 0;
    while (true) {
      if (!(key_[static_cast<std::size_t>(u)] < kInfinite))
        return kInfinite;
      inTree_[static_cast<std::size_t>(u)] = 1;
      const int parent = parent_[static_cast<std::size_t>(u)];
      double joining = key_[static_cast<std::size_t>(u)];
      if (parent >= 0) {
        ++degree_[static_cast<std::size_t>(u)];
        ++degree_[static_cast<std::size_t>(parent)];
        if (state_[Cell(u, parent)] == kIn) {
          ++fixedUsed;
          joining += fixedBonus_;  // added back edge by edge, so the sum stays small and exact
        }
      }
      weight += joining;
      if (outside_.empty())
        break;
      // The next stop: the least key, the lowest number among equal keys.
      std::size_t nextAt = 0;
      for (std::size_t k = 0; k < outside_.size(); ++k) {
        const int v = outside_[k];
        const double metres = TreeCost(u, v, pi);
        double& key = key_[static_cast<std::size_t>(v)];
        if (metres < key) {
          key = metres;
          parent_[static_cast<std::size_t>(v)] = u;
        }
        const int next = outside_[nextAt];
        const double nextKey = key_[static_cast<std::size_t>(next)];
        if (key < nextKey || (key == nextKey && v < next))
          nextAt = k;
      }
      u = outside_[nextAt];
      outside_[nextAt] = outside_.back();
      outside_.pop_back();
    }
    double cheapest = kInfinite;
    double second = kInfinite;
    rootEdges_ = {-1, -1};
    for (int v = 0; v < m_; ++v) {
      if (v == root_)
        continue;
      const double metres = TreeCost(root_, v, pi);
      if (metres < cheapest) {
        second = cheapest;
        rootEdges_[1] = rootEdges_[0];
        cheapest = metres;
        rootEdges_[0] = v;
      } else if (metres < second) {
        second = metres;
        rootEdges_[1] = v;
      }
    }
    if (!(second < kInfinite))
      return kInfinite;
    for (const int v : rootEdges_) {
      ++degree_[static_cast<std::size_t>(v)];
      if (state_[Cell(root_, v)] == kIn) {
        ++fixedUsed;
        weight += fixedBonus_;
      }
    }
    weight += cheapest + second;
    degree_[static_cast<std::size_t>(root_)] = 2;
    int fixedEdges = 0;
    for (const int f : forced_)
      fixedEdges += f;
    fixedEdges /= 2;  // each counted at both its ends
    // A fixed edge the tree could not take closes a cycle of fixed edges: no route.
    if (fixedUsed < fixedEdges)
      return kInfinite;
    double penalties = 0;
    for (const double p : pi)
      penalties += p;
    return weight - 2 * penalties;
  }

  bool IsTour() const {
    return std::all_of(degree_.begin(), degree_.end(), [](int d) { return d == 2; });
  }

  // Subgradient ascent from `pi`, which it leaves at the best penalties met, with the tree of
  // those built last.
  Ascent Ascend(std::vector<double>& pi, int steps, double scale, int patience) {
    Ascent ascent;
    std::vector<double> bestPi = pi;
    std::vector<double> direction(static_cast<std::size_t>(m_), 0.0);
    int sinceBetter = 0;
    for (int step = 0; step < steps && scale > kSmallestScale; ++step) {
      const double value = Weigh(pi);
      Report();
      if (!(value < kInfinite)) {
        ascent.bound = kInfinite;
        return ascent;
      }
      if (value > ascent.bound + 1e-9) {
        ascent.bound = value;
        bestPi = pi;
        sinceBetter = 0;
      } else if (++sinceBetter >= patience) {
        scale /= 2;
        sinceBetter = 0;
      }
      if (Settled(value) || IsTour() || Stopped())
        break;
      double squares = 0;
      for (int u = 0; u < m_; ++u) {
        const double g = degree_[static_cast<std::size_t>(u)] - 2;
        direction[static_cast<std::size_t>(u)] =
            kNewDirection * g + (1 - kNewDirection) * direction[static_cast<std::size_t>(u)];
        squares += g * g;
      }
      const double length = scale * (bestMetres_ - value) / squares;
      for (int u = 0; u < m_; ++u)
        pi[static_cast<std::size_t>(u)] += length * direction[static_cast<std::size_t>(u)];
    }
    pi = bestPi;
    const double value = Weigh(pi);
    ascent.bound = std::max(ascent.bound, value);
    ascent.tour = value < kInfinite && IsTour();
    return ascent;
  }

  bool Stopped() {
    if (options_.progress != nullptr && options_.progress->StopRequested())
      aborted_ = true;
    return aborted_;
  }

  void Report() {
    if (pacer_.Due(kProgressUnitsPerCell * static_cast<long long>(Cells())) && options_.work > 0)
      options_.progress->Report(
          {options_.progressFrom +
               options_.progressSpan *
                   std::min(1.0, static_cast<double>(work_) / static_cast<double>(options_.work)),
           bestMetres_});
  }

  // The stops of the tree's route from the root, in the order a directed route walks them: the
  // round trip the cheaper way round, the open path away from stop 0.
  std::vector<int> TreeRoute() const {
    std::vector<std::vector<int>> next(static_cast<std::size_t>(m_));
    for (int v = 0; v < m_; ++v) {
      const int parent = parent_[static_cast<std::size_t>(v)];
      if (parent >= 0) {
        next[static_cast<std::size_t>(v)].push_back(parent);
        next[static_cast<std::size_t>(parent)].push_back(v);
      }
    }
    for (const int v : rootEdges_) {
      next[static_cast<std::size_t>(v)].push_back(root_);
      next[static_cast<std::size_t>(root_)].push_back(v);
    }
    std::vector<int> cycle{root_};
    int previous = root_;
    int at = next[static_cast<std::size_t>(root_)][0];
    if (open_ && at != 0)
      at = next[static_cast<std::size_t>(root_)][1];
    while (at != root_) {
      cycle.push_back(at);
      const std::vector<int>& two = next[static_cast<std::size_t>(at)];
      const int following = two[0] == previous ? two[1] : two[0];
      previous = at;
      at = following;
    }
    if (open_)
      return {cycle.begin() + 1, cycle.end()};  // 0 first, the dummy left out
    const std::vector<int> forwards = cycle;
    std::vector<int> backwards{0};
    backwards.insert(backwards.end(), cycle.rbegin(), cycle.rend() - 1);
    return Directed(backwards) < Directed(forwards) ? backwards : forwards;
  }

  double Directed(const std::vector<int>& tour) const {
    double metres = 0;
    for (std::size_t i = 1; i < tour.size(); ++i)
      metres += costs_(tour[i - 1], tour[i]);
    if (!open_ && tour.size() > 1)
      metres += costs_(tour.back(), 0);
    return metres;
  }

  // The tree's edges at a stop that are still free, longest first.
  std::vector<int> FreeTreeEdges(int u, const std::vector<double>& pi) const {
    std::vector<int> ends;
    for (int v = 0; v < m_; ++v) {
      const bool joined = parent_[static_cast<std::size_t>(v)] == u ||
                          parent_[static_cast<std::size_t>(u)] == v ||
                          (u == root_ && (rootEdges_[0] == v || rootEdges_[1] == v)) ||
                          (v == root_ && (rootEdges_[0] == u || rootEdges_[1] == u));
      if (joined && v != u && state_[Cell(u, v)] == kFree)
        ends.push_back(v);
    }
    std::stable_sort(ends.begin(), ends.end(),
                     [&](int a, int b) { return TreeCost(u, a, pi) > TreeCost(u, b, pi); });
    return ends;
  }

  void Explore(std::vector<double>& pi, const Ascent& here) {
    if (here.tour) {
      const std::vector<int> route = TreeRoute();
      const double metres = Directed(route);
      if (metres < bestMetres_ - kTolerance) {
        bestMetres_ = metres;
        best_ = route;
      }
      if (Settled(here.bound))
        return;
      SplitAroundRoute(pi, route);
      return;
    }
    // Volgenant-Jonker: at a stop of degree above two, exclude its longest free tree edge; or
    // include it and exclude the next; or include both, which leaves the stop no other edge.
    int branchStop = -1;
    for (int u = 0; u < m_; ++u) {
      if (degree_[static_cast<std::size_t>(u)] > 2 && !FreeTreeEdges(u, pi).empty() &&
          (branchStop < 0 ||
           degree_[static_cast<std::size_t>(u)] > degree_[static_cast<std::size_t>(branchStop)]))
        branchStop = u;
    }
    if (branchStop < 0)
      return;  // unreachable for a tree that is no route; nothing left to branch on
    const std::vector<int> ends = FreeTreeEdges(branchStop, pi);
    const int a = ends[0];
    const std::size_t mark = log_.size();
    Fix(branchStop, a, kOut);
    Child(pi);
    UndoTo(mark);
    if (Full(branchStop) || Full(a))
      return;
    Fix(branchStop, a, kIn);
    if (ends.size() > 1 && !Full(branchStop)) {
      const int b = ends[1];
      const std::size_t inner = log_.size();
      Fix(branchStop, b, kOut);
      Child(pi);
      UndoTo(inner);
      if (!Full(branchStop) && !Full(b)) {
        Fix(branchStop, b, kIn);
        Child(pi);
      }
    } else {
      Child(pi);
    }
    UndoTo(mark);
  }

  // The routes of a branch besides this one: those without its first free edge, those with the
  // first and without the second, and so on.
  void SplitAroundRoute(std::vector<double>& pi, const std::vector<int>& route) {
    std::vector<std::pair<int, int>> edges;
    const auto consider = [&](int u, int v) {
      if (state_[Cell(u, v)] == kFree)
        edges.emplace_back(u, v);
    };
    std::vector<int> cycle = route;
    if (open_)
      cycle.insert(cycle.begin(), root_);
    for (std::size_t i = 0; i < cycle.size(); ++i)
      consider(cycle[i], cycle[(i + 1) % cycle.size()]);
    // Edges walked in their dearer direction first: excluding one of them is what may help.
    std::stable_sort(edges.begin(), edges.end(), [&](const auto& x, const auto& y) {
      return Excess(x.first, x.second) > Excess(y.first, y.second);
    });
    const std::size_t mark = log_.size();
    for (const auto& [u, v] : edges) {
      if (aborted_)
        break;
      const std::size_t here = log_.size();
      Fix(u, v, kOut);
      Child(pi);
      UndoTo(here);
      if (Full(u) || Full(v))
        break;
      Fix(u, v, kIn);
    }
    UndoTo(mark);
  }

  // How much the two directions of an edge differ: the edges whose exclusion may lead to a
  // route that walks them the cheaper way.
  double Excess(int u, int v) const {
    if (u == root_ || v == root_)
      return 0;
    return std::abs(costs_(u, v) - costs_(v, u));
  }

  void Child(const std::vector<double>& parentPi) {
    if (aborted_ || OutOfWork()) {
      aborted_ = true;
      return;
    }
    std::vector<double> pi = parentPi;
    const Ascent here = Ascend(pi, kBranchSteps, kBranchScale, kBranchPatience);
    if (!(here.bound < kInfinite) || Settled(here.bound) || aborted_)
      return;
    Explore(pi, here);
  }

  const TourCosts& costs_;
  bool open_;
  int stops_;
  int m_;  // stops of the undirected problem: the stops, and for the open path its dummy
  int root_;
  const ProofOptions& options_;
  ProgressPacer pacer_;
  std::vector<double> symmetric_;
  std::vector<signed char> state_;
  std::vector<int> forced_;
  std::vector<int> degree_;
  std::vector<int> parent_;
  std::vector<double> key_;
  std::vector<char> inTree_;
  std::vector<int> outside_;
  std::array<int, 2> rootEdges_{-1, -1};
  std::vector<std::pair<int, int>> log_;
  double fixedBonus_ = 0;
  std::vector<int> best_;
  double bestMetres_;
  double rootBound_ = 0;
  long long work_ = 0;
  bool aborted_ = false;
};

}  // namespace

ProofResult ProveShortestTour(const TourCosts& costs, std::vector<int> incumbent,
                              double incumbentMetres, const ProofOptions& options) {
  if (costs.Stops() <= 2) {
    ProofResult trivial;
    trivial.tour = std::move(incumbent);
    trivial.metres = trivial.lowerBound = incumbentMetres;
    trivial.proven = true;
    return trivial;
  }
  return BranchAndBound(costs, std::move(incumbent), incumbentMetres, options).Run();
}

}  // namespace trasor
