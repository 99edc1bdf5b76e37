#include "shortest/DirectedLpBound.h"

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "shortest/AugmentingFlow.h"
#include "shortest/CentimetreFloor.h"
#include "shortest/CombHandles.h"
#include "shortest/CombTeeth.h"

namespace trasor {

namespace {

// DirectedLpIterations: per stop, and the stops times the iterations beyond 64 stops.
constexpr long long kIterationsPerStop = 300;
constexpr long long kIterationsTimesStops = 2'400'000;
// The largest root gap the search branches on: its share of the route times the stops.
constexpr double kReachableGap = 0.9;
// An arc the LP uses less than this is left out of the support graph.
constexpr double kSupport = 1e-9;
// A cut is taken as violated when less than this flows into its set.
constexpr double kViolated = 1 - 1e-6;
// An LP value this close to 0 or 1 counts as that integer.
constexpr double kIntegral = 1e-6;
// The share of the bound given up for the solver's rounding, and at least this many metres.
constexpr long double kSafetyShare = 1e-6L;
constexpr long double kSafetyMetres = 1e-9L;
// A run of the simplex costs, besides its iterations, one iteration per this many stops.
constexpr int kStopsPerSolveCharge = 2;
// Arcs the first LP holds out of and into every stop: the cheapest.
constexpr int kFirstArcsPerStop = 8;
// Arcs left out come in below this reduced cost, at most so many per stop at a time.
constexpr long double kWantedReducedCost = 1e-7L;
constexpr int kArcsPricedInPerStop = 2;
// Cuts added after one solve at most, per stop.
constexpr int kCutsPerStop = 1;
// The branching weighs the penalties of so many pairs used most nearly by half; a penalty
// counts as at least this many metres, so that the other child's still tells pairs apart.
// Fewer than 8 candidates prove fewer routes of the proof's batches, more than 16 none more.
constexpr int kPenaltyCandidates = 16;
constexpr double kLeastPenalty = 1e-3;
// A set of the spanning tree's merges is cut only when held at more than this (metres).
constexpr double kTreeCutWeight = 1e-9;

struct ProblemDeleter {
  void operator()(glp_prob* lp) const { glp_delete_prob(lp); }
};

// Maximum flow from stop 0 on the LP's support, stopped once a whole unit flows: what is needed
// to tell a violated cut from a sound one.
class SupportFlow {
 public:
  SupportFlow(int stops, const std::vector<std::pair<std::pair<int, int>, double>>& arcs)
      : stops_(stops), flow_(stops) {
    for (const auto& [arc, x] : arcs)
      flow_.AddArc(arc.first, arc.second, x);
  }

  // The stops that no more flow reaches from 0 once as much as a unit flows to `sink`, or empty
  // when a unit reaches it.
  std::vector<int> ShortCut(int sink) {
    flow_.Restore(flow_.ArcCount());
    double flow = 0;
    while (flow < kViolated) {
      const double pushed = flow_.Augment(0, sink, kSupport, 1);
      if (pushed == 0) {
        std::vector<int> beyond;
        for (int v = 0; v < stops_; ++v) {
          if (!flow_.Reached(v))
            beyond.push_back(v);
        }
        return beyond;
      }
      flow += pushed;
    }
    return {};
  }

 private:
  int stops_;
  AugmentingFlow flow_;
};

class SubtourLp {
 public:
  SubtourLp(const TourCosts& costs, long long iterationLimit, const ProgressHook* progress)
      : costs_(costs),
        noise_(CentimetreFloor::NoiseOf(costs)),
        n_(costs.Stops()),
        limit_(iterationLimit),
        progress_(progress),
        lp_(glp_create_prob()) {
    glp_set_obj_dir(lp_.get(), GLP_MIN);
    glp_add_rows(lp_.get(), 2 * n_);
    for (int r = 1; r <= 2 * n_; ++r)
      glp_set_row_bnds(lp_.get(), r, GLP_FX, 1, 1);
    colOf_.assign(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_), 0);
    banned_.assign(colOf_.size(), 0);
    arcOf_.emplace_back(-1, -1);
    // The cheapest arcs out of and into every stop, and a round through the stops in number
    // order, which keeps the first LP feasible; the other arcs come in as their reduced costs
    // ask for them.
    std::vector<int> order(static_cast<std::size_t>(n_));
    for (int i = 0; i < n_; ++i) {
      for (const bool out : {true, false}) {
        for (int j = 0; j < n_; ++j)
          order[static_cast<std::size_t>(j)] = j;
        const auto cost = [&](int j) { return out ? costs_(i, j) : costs_(j, i); };
        const int take = std::min(n_ - 1, kFirstArcsPerStop);
        std::partial_sort(order.begin(), order.begin() + take + 1, order.end(), [&](int a, int b) {
          const bool selfA = a == i;
          const bool selfB = b == i;
          if (selfA != selfB)
            return selfB;
          return cost(a) < cost(b) || (cost(a) == cost(b) && a < b);
        });
        for (int k = 0; k < take; ++k) {
          const int j = order[static_cast<std::size_t>(k)];
          if (out)
            AddColumn(i, j);
          else
            AddColumn(j, i);
        }
      }
      AddColumn(i, (i + 1) % n_);
    }
    // All arcs at zero with every row's slack in the basis: dual feasible, since no cost is
    // negative, so the dual simplex starts at once.
    glp_std_basis(lp_.get());
  }

  // The subtour cuts that price the minimum spanning tree of stops 1.. under the penalties of a
  // 1-tree bound, costs taken at their cheaper direction: the sets Kruskal's merges form, each
  // held at the weight that merges it into a larger one less the weight that formed it (the
  // spanning tree LP's dual). With them and the penalties as degree prices the LP starts at about
  // the trees' bound, where the cut loop from the assignment's takes about 20,000 iterations to
  // climb on 1,000 stops. Only the sets of positive weight; a set over half of the stops as the
  // rest, the same cut.
  void AddTreeCuts(const std::vector<double>& penalties) {
    if (static_cast<int>(penalties.size()) != n_ || n_ < 5)
      return;
    const std::size_t n = static_cast<std::size_t>(n_);
    const auto weight = [&](int i, int j) {
      return std::min(costs_(i, j), costs_(j, i)) + penalties[static_cast<std::size_t>(i)] +
             penalties[static_cast<std::size_t>(j)];
    };
    // Prim over the whole matrix: the trees' sparse graph may miss an edge of this tree.
    std::vector<double> key(n, std::numeric_limits<double>::infinity());
    std::vector<int> nearest(n, -1);
    std::vector<char> inTree(n, 0);
    std::vector<std::pair<double, std::pair<int, int>>> edges;
    key[1] = 0;
    for (int k = 1; k < n_; ++k) {
      int u = -1;
      for (int v = 1; v < n_; ++v) {
        if (!inTree[static_cast<std::size_t>(v)] &&
            (u < 0 || key[static_cast<std::size_t>(v)] < key[static_cast<std::size_t>(u)]))
          u = v;
      }
      inTree[static_cast<std::size_t>(u)] = 1;
      if (nearest[static_cast<std::size_t>(u)] >= 0)
        edges.push_back(
            {key[static_cast<std::size_t>(u)], {nearest[static_cast<std::size_t>(u)], u}});
      for (int v = 1; v < n_; ++v) {
        if (!inTree[static_cast<std::size_t>(v)] &&
            weight(u, v) < key[static_cast<std::size_t>(v)]) {
          key[static_cast<std::size_t>(v)] = weight(u, v);
          nearest[static_cast<std::size_t>(v)] = u;
        }
      }
    }
    std::sort(edges.begin(), edges.end());
    std::vector<int> root(n);
    std::vector<std::vector<int>> members(n);
    std::vector<double> formedAt(n, 0);
    for (int v = 0; v < n_; ++v) {
      root[static_cast<std::size_t>(v)] = v;
      members[static_cast<std::size_t>(v)] = {v};
    }
    const auto find = [&](int v) {
      while (root[static_cast<std::size_t>(v)] != v)
        v = root[static_cast<std::size_t>(v)] =
            root[static_cast<std::size_t>(root[static_cast<std::size_t>(v)])];
      return v;
    };
    for (const auto& [merged, edge] : edges) {
      int a = find(edge.first);
      int b = find(edge.second);
      for (const int part : {a, b}) {
        const std::vector<int>& set = members[static_cast<std::size_t>(part)];
        if (set.size() >= 2 && merged - formedAt[static_cast<std::size_t>(part)] > kTreeCutWeight)
          AddCut({SmallerSide(set)}, static_cast<double>(SmallerSide(set).size()) - 1);
      }
      if (members[static_cast<std::size_t>(a)].size() < members[static_cast<std::size_t>(b)].size())
        std::swap(a, b);
      std::vector<int>& into = members[static_cast<std::size_t>(a)];
      std::vector<int>& from = members[static_cast<std::size_t>(b)];
      into.insert(into.end(), from.begin(), from.end());
      from.clear();
      root[static_cast<std::size_t>(b)] = a;
      formedAt[static_cast<std::size_t>(a)] = merged;
    }
  }

  DirectedLpResult Run(double incumbentMetres) {
    DirectedLpResult result;
    const Node root = CutLoop();
    result.lowerBound = root.bound;
    result.converged = root.settled;
    bestMetres_ = incumbentMetres;
    if (root.settled)
      TakeRoute(root.x);
    if (Settles(root.bound)) {
      result.proven = true;
    } else if (root.settled && std::isfinite(incumbentMetres) && WithinReach(root.bound)) {
      // The root's duals fix arcs for the whole search; the LP still stands at its optimum.
      FixByReducedCost(Priced());
      Branch(root.x);
      result.proven = !aborted_;
    }
    result.tour = bestTour_;
    result.tourMetres = bestTour_.empty() ? 0 : bestMetres_;
    result.iterations = iterations_;
    return result;
  }

 private:
  struct Node {
    double bound = -std::numeric_limits<double>::infinity();
    std::vector<double> x;    // the LP's solution once it violates no cut
    bool settled = false;     // no cut is violated: `x` is the node's LP optimum
    bool infeasible = false;  // the node's fixed arcs leave no route
  };

  // The cut loop of one node of the search: its LP solved again, cut by cut, until none is
  // violated, the work runs out or the LP is found to have no solution.
  Node CutLoop() {
    Node node;
    while (iterations_ < limit_) {
      const bool optimal = Solve();
      if (!optimal) {
        if (glp_get_status(lp_.get()) == GLP_NOFEAS) {
          // Without every arc the LP may lack a route that the arcs left out would give.
          if (ColumnCount() < n_ * (n_ - 1)) {
            AddEveryColumn();
            continue;
          }
          node.infeasible = true;
          return node;
        }
        node.bound = std::max(node.bound, Priced().bound);
        return node;
      }
      const Pricing pricing = Priced();
      node.bound = std::max(node.bound, pricing.bound);
      // Cuts only lift the bound: once it reaches the shortest route known, the node holds
      // nothing shorter whatever they would add.
      if (Stopped() || Settles(node.bound))
        return node;
      FixByReducedCost(pricing);
      std::vector<double> x = Solution();
      const std::vector<std::vector<int>> cuts = ViolatedCuts(x);
      const std::vector<Comb> combs = cuts.empty() ? ViolatedCombs(x) : std::vector<Comb>{};
      if (cuts.empty() && combs.empty() && pricing.wanted.empty()) {
        node.x = std::move(x);
        node.settled = true;
        return node;
      }
      for (const auto& [i, j] : pricing.wanted)
        AddColumn(i, j);
      for (const std::vector<int>& set : cuts)
        AddCut({set}, static_cast<double>(set.size()) - 1);
      for (const Comb& comb : combs)
        AddCut(comb.Sets(), comb.Most());
    }
    return node;
  }

  void AddEveryColumn() {
    for (int i = 0; i < n_; ++i) {
      for (int j = 0; j < n_; ++j)
        AddColumn(i, j);
    }
  }

  // True when the root's gap is one the branching may close within its work: on the warehouse
  // batches of 80-150 stops it closed none whose share of the route times the stops was above
  // 0.9 within twice its work but one, and spent all its work on the others (up to a second a
  // route at 80 stops).
  bool WithinReach(double bound) const {
    return (bestMetres_ - bound) / bestMetres_ * n_ <= kReachableGap;
  }

  // True when a bound leaves no route shorter than the shortest known.
  bool Settles(double bound) const {
    return std::isfinite(bestMetres_) && CentimetreFloor(noise_, bound).Reaches(bestMetres_);
  }

  // The LP's solution as the shortest route known, when it is a route and shorter.
  bool TakeRoute(const std::vector<double>& x) {
    std::vector<int> route = RouteOf(x);
    if (route.empty())
      return false;
    const double metres = TourLength(costs_, route);
    if (metres < bestMetres_) {
      bestMetres_ = metres;
      bestTour_ = std::move(route);
    }
    return true;
  }

  // Depth first, each node split in two: on a pair of stops the LP joins by halves (both
  // directions together; of those nearest a half, the one the penalties favour), first joined,
  // then apart; where it joins every pair whole or not at all and only the directions are
  // split, on the arc it uses most nearly by half. A pair is the better choice: with costs
  // nearly the same both ways, excluding one arc mostly lets the LP walk the other. The cuts found
  // on the way hold for every route and stay. A node whose LP is a route holds nothing shorter; one
  // whose bound reaches the shortest known, nothing shorter either.
  void Branch(const std::vector<double>& x) {
    const std::pair<int, int> pair = PairToBranchOn(x);
    if (pair.first >= 0) {
      BranchOnPair(pair.first, pair.second);
      return;
    }
    int column = 0;
    double closest = 1;
    for (int c = 1; c < static_cast<int>(x.size()); ++c) {
      const double distance = std::fabs(x[static_cast<std::size_t>(c)] - 0.5);
      if (distance < 0.5 - kIntegral && distance < closest) {
        closest = distance;
        column = c;
      }
    }
    if (column == 0) {
      aborted_ = true;  // a whole solution that is no route: cannot happen once no cut is violated
      return;
    }
    for (const double value : {1.0, 0.0}) {
      if (!Enter())
        return;
      glp_set_col_bnds(lp_.get(), column, GLP_FX, value, value);
      Child();
      Free(column);
    }
  }

  // The pair whose split the LP feels most, of those it joins most nearly by half (the dearer
  // of equals): by Driebeek's penalties, what one step of the dual simplex says each child's
  // objective at least grows, joined and apart, multiplied. On warehouse batches many pairs
  // used by halves sit among optima of the same cost, and splitting them leaves both children
  // where the node was. (-1, -1) when every pair is joined whole or not at all.
  std::pair<int, int> PairToBranchOn(const std::vector<double>& x) {
    std::vector<double> joined(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_), 0.0);
    for (int c = 1; c < static_cast<int>(x.size()); ++c) {
      const auto [i, j] = arcOf_[static_cast<std::size_t>(c)];
      joined[Cell(std::min(i, j), std::max(i, j))] += x[static_cast<std::size_t>(c)];
    }
    struct Candidate {
      double distance;
      double cost;
      int i;
      int j;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < n_; ++i) {
      for (int j = i + 1; j < n_; ++j) {
        const double y = joined[Cell(i, j)];
        if (y > kIntegral && y < 1 - kIntegral)
          candidates.push_back({std::fabs(y - 0.5), std::min(costs_(i, j), costs_(j, i)), i, j});
      }
    }
    if (candidates.empty())
      return {-1, -1};
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
      if (std::fabs(a.distance - b.distance) > kIntegral)
        return a.distance < b.distance;
      return a.cost > b.cost || (a.cost == b.cost && (a.i < b.i || (a.i == b.i && a.j < b.j)));
    });
    if (!glp_bf_exists(lp_.get()))
      return {candidates.front().i, candidates.front().j};
    if (static_cast<int>(candidates.size()) > kPenaltyCandidates)
      candidates.resize(static_cast<std::size_t>(kPenaltyCandidates));
    std::pair<int, int> best{candidates.front().i, candidates.front().j};
    double bestScore = -1;
    for (const Candidate& candidate : candidates) {
      const double y = joined[Cell(candidate.i, candidate.j)];
      const std::pair<double, double> penalty = PairPenalties(candidate.i, candidate.j, y);
      const double score =
          std::max(penalty.first, kLeastPenalty) * std::max(penalty.second, kLeastPenalty);
      if (score > bestScore) {
        bestScore = score;
        best = {candidate.i, candidate.j};
      }
    }
    return best;
  }

  // Driebeek's penalties of the pair's use y = x_ij + x_ji: how much at least the objective grows
  // when y is pushed up to 1 and down to 0, the tableau's row of y in the nonbasic variables
  // read against their reduced costs (one step of the dual simplex). Each row of the tableau
  // worked out counts as an iteration.
  std::pair<double, double> PairPenalties(int i, int j, double y) {
    const int rows = glp_get_num_rows(lp_.get());
    const int columns = glp_get_num_cols(lp_.get());
    std::vector<double> row(static_cast<std::size_t>(rows + columns + 1), 0.0);
    std::vector<int> touched;
    std::vector<int> index(static_cast<std::size_t>(rows + columns + 1));
    std::vector<double> value(static_cast<std::size_t>(rows + columns + 1));
    const auto add = [&](int k, double a) {
      if (row[static_cast<std::size_t>(k)] == 0)
        touched.push_back(k);
      row[static_cast<std::size_t>(k)] += a;
    };
    for (const int c : {colOf_[Cell(i, j)], colOf_[Cell(j, i)]}) {
      if (c == 0)
        continue;
      if (glp_get_col_stat(lp_.get(), c) != GLP_BS) {
        add(rows + c, 1);
        continue;
      }
      ++iterations_;
      const int length = glp_eval_tab_row(lp_.get(), rows + c, index.data(), value.data());
      for (int t = 1; t <= length; ++t)
        add(index[static_cast<std::size_t>(t)], value[static_cast<std::size_t>(t)]);
    }
    // The least growth of the objective per unit of y moved up (first) and down (second).
    double upRate = std::numeric_limits<double>::infinity();
    double downRate = std::numeric_limits<double>::infinity();
    for (const int k : touched) {
      const double a = row[static_cast<std::size_t>(k)];
      if (std::fabs(a) < 1e-9)
        continue;
      const bool auxiliary = k <= rows;
      const int status =
          auxiliary ? glp_get_row_stat(lp_.get(), k) : glp_get_col_stat(lp_.get(), k - rows);
      const double d =
          auxiliary ? glp_get_row_dual(lp_.get(), k) : glp_get_col_dual(lp_.get(), k - rows);
      const double rate = std::fabs(d) / std::fabs(a);
      // The ways the nonbasic variable may move: up from its lower bound, down from its upper.
      const bool mayRise = status == GLP_NL || status == GLP_NF;
      const bool mayFall = status == GLP_NU || status == GLP_NF;
      if ((mayRise && a > 0) || (mayFall && a < 0))
        upRate = std::min(upRate, rate);
      if ((mayRise && a < 0) || (mayFall && a > 0))
        downRate = std::min(downRate, rate);
    }
    return {(1 - y) * upRate, y * downRate};
  }

  // The pair joined, as a row that asks one of its arcs to be used, then apart, with both its
  // arcs in the LP and held at zero so that no pricing brings them back.
  void BranchOnPair(int i, int j) {
    AddColumn(i, j);
    AddColumn(j, i);
    const int row = PairRow(i, j);
    if (!Enter())
      return;
    glp_set_row_bnds(lp_.get(), row, GLP_FX, 1, 1);
    Child();
    glp_set_row_bnds(lp_.get(), row, GLP_UP, 0, 1);
    if (!Enter())
      return;
    const int there = colOf_[Cell(i, j)];
    const int back = colOf_[Cell(j, i)];
    glp_set_col_bnds(lp_.get(), there, GLP_FX, 0, 0);
    glp_set_col_bnds(lp_.get(), back, GLP_FX, 0, 0);
    Child();
    Free(there);
    Free(back);
  }

  // A column the branching held let go: back in [0, 1], or at zero where its reduced cost
  // keeps it.
  void Free(int column) {
    const auto [i, j] = arcOf_[static_cast<std::size_t>(column)];
    if (banned_[Cell(i, j)])
      glp_set_col_bnds(lp_.get(), column, GLP_FX, 0, 0);
    else
      glp_set_col_bnds(lp_.get(), column, GLP_DB, 0, 1);
  }

  // The row of the pair's subtour cut (its two arcs carry at most one), added when missing.
  int PairRow(int i, int j) {
    for (const Cut& cut : cuts_) {
      if (cut.sets.size() == 1 && cut.sets[0].size() == 2 &&
          ((cut.sets[0][0] == i && cut.sets[0][1] == j) ||
           (cut.sets[0][0] == j && cut.sets[0][1] == i)))
        return cut.row;
    }
    AddCut({{i, j}}, 1);
    return cuts_.back().row;
  }

  // True when the work left allows another node.
  bool Enter() {
    if (iterations_ >= limit_ || Stopped())
      aborted_ = true;
    return !aborted_;
  }

  // The node as the bounds now stand: settled, cut off, or split further.
  void Child() {
    // The arcs the node's reduced costs left out hold within its branch only.
    const std::size_t fixedBefore = fixed_.size();
    struct Unfix {
      SubtourLp& lp;
      std::size_t to;
      ~Unfix() { lp.UnfixTo(to); }
    } unfix{*this, fixedBefore};
    const Node child = CutLoop();
    if (child.infeasible || Settles(child.bound))
      return;
    if (!child.settled)
      aborted_ = true;
    else if (!TakeRoute(child.x))
      Branch(child.x);
    else if (!Settles(child.bound))
      aborted_ = true;  // a route the bound does not reach for the solver's rounding
  }

  static int OutRow(int i) { return 1 + i; }
  int InRow(int j) const { return 1 + n_ + j; }
  std::size_t Cell(int i, int j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(j);
  }
  int ColumnCount() const { return static_cast<int>(arcOf_.size()) - 1; }

  // A cut as the pricing needs it: the sets of stops whose arcs within it counts, an arc once for
  // every set that holds both its ends (a subtour cut: one set; a comb: its handle and teeth).
  struct Cut {
    int row = 0;
    std::vector<std::vector<int>> sets;
    std::vector<std::vector<char>> inside;
    int Times(int i, int j) const {
      int times = 0;
      for (const std::vector<char>& in : inside)
        times += in[static_cast<std::size_t>(i)] && in[static_cast<std::size_t>(j)];
      return times;
    }
  };

  // The arc as a column of the LP, in every row that holds it, at zero.
  void AddColumn(int i, int j) {
    if (i == j || colOf_[Cell(i, j)] != 0)
      return;
    const int c = glp_add_cols(lp_.get(), 1);
    colOf_[Cell(i, j)] = c;
    arcOf_.emplace_back(i, j);
    if (banned_[Cell(i, j)])
      glp_set_col_bnds(lp_.get(), c, GLP_FX, 0, 0);
    else
      glp_set_col_bnds(lp_.get(), c, GLP_DB, 0, 1);
    glp_set_obj_coef(lp_.get(), c, costs_(i, j));
    std::vector<int> index{0, OutRow(i), InRow(j)};
    std::vector<double> value{0, 1, 1};
    for (const Cut& cut : cuts_) {
      if (const int times = cut.Times(i, j); times > 0) {
        index.push_back(cut.row);
        value.push_back(times);
      }
    }
    glp_set_mat_col(lp_.get(), c, static_cast<int>(index.size()) - 1, index.data(), value.data());
  }

  bool Stopped() const { return progress_ != nullptr && progress_->StopRequested(); }

  // One dual simplex run from the last basis within the iterations left; true when optimal.
  bool Solve() {
    // Each run first copies and factors the whole LP: it counts as iterations of its own.
    iterations_ += std::max(1, n_ / kStopsPerSolveCharge);
    if (iterations_ >= limit_) {
      iterations_ = limit_;
      return false;
    }
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    parm.meth = GLP_DUALP;
    parm.presolve = GLP_OFF;
    parm.it_lim = static_cast<int>(std::min<long long>(limit_ - iterations_, 1'000'000'000));
    const int before = glp_get_it_cnt(lp_.get());
    const int code = glp_simplex(lp_.get(), &parm);
    iterations_ += glp_get_it_cnt(lp_.get()) - before;
    return code == 0 && glp_get_status(lp_.get()) == GLP_OPT;
  }

  std::vector<double> Solution() const {
    std::vector<double> x(static_cast<std::size_t>(ColumnCount() + 1), 0.0);
    for (int c = 1; c < static_cast<int>(x.size()); ++c)
      x[static_cast<std::size_t>(c)] = glp_get_col_prim(lp_.get(), c);
    return x;
  }

  struct Pricing {
    double bound = -std::numeric_limits<double>::infinity();
    std::vector<std::pair<int, int>> wanted;  // arcs left out whose reduced cost is negative
    long double exactBound = 0;               // `bound` before the rounding is given up
    std::vector<long double> reduced;         // of every arc, by cell; empty without a bound
  };

  // Reduced-cost fixing: an arc at zero whose reduced cost d would, taken whole, lift the
  // bound to the shortest route known carries no shorter route, as every x of the LP with the
  // arc at one costs at least the bound plus d. It is held at zero (or kept out of the LP) in
  // the node's branch. With a gap of a fraction of an arc most arcs go, and the children's LPs
  // cannot turn to them when a pair is split.
  void FixByReducedCost(const Pricing& pricing) {
    if (pricing.reduced.empty() || !std::isfinite(bestMetres_))
      return;
    for (int i = 0; i < n_; ++i) {
      for (int j = 0; j < n_; ++j) {
        const std::size_t cell = Cell(i, j);
        const long double d = pricing.reduced[cell];
        if (i == j || banned_[cell] || d <= 0)
          continue;
        const int c = colOf_[cell];
        if (c != 0 && glp_get_col_type(lp_.get(), c) != GLP_DB)
          continue;  // held by the branching
        const long double lifted = pricing.exactBound + d;
        if (!Settles(
                static_cast<double>(lifted - kSafetyShare * std::fabs(lifted) - kSafetyMetres)))
          continue;
        banned_[cell] = 1;
        fixed_.push_back(cell);
        if (c != 0)
          glp_set_col_bnds(lp_.get(), c, GLP_FX, 0, 0);
      }
    }
  }

  // The arcs fixed since the `to`-th free again.
  void UnfixTo(std::size_t to) {
    while (fixed_.size() > to) {
      const std::size_t cell = fixed_.back();
      fixed_.pop_back();
      banned_[cell] = 0;
      if (const int c = colOf_[cell]; c != 0)
        glp_set_col_bnds(lp_.get(), c, GLP_DB, 0, 1);
    }
  }

  // Weak duality for any row prices: with y free on the degree rows and on a pair's row held at
  // one, and y <= 0 on the other cuts (rows "at most"), every x of the whole LP, every arc in it,
  // costs at least sum(b y) + the sum over arcs of their reduced costs c - A'y at whichever bound
  // costs less. The solver's prices go in clamped to their signs, the reduced costs of all arcs are
  // worked out here again, in the LP or not, and the result is given up by a hair for the rounding
  // that is left. The arcs left out at a negative reduced cost are the ones the LP may want.
  Pricing Priced() const {
    Pricing pricing;
    std::vector<long double> reduced(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_));
    std::vector<long double> out(static_cast<std::size_t>(n_));
    std::vector<long double> in(static_cast<std::size_t>(n_));
    long double bound = 0;
    for (int v = 0; v < n_; ++v) {
      out[static_cast<std::size_t>(v)] = glp_get_row_dual(lp_.get(), OutRow(v));
      in[static_cast<std::size_t>(v)] = glp_get_row_dual(lp_.get(), InRow(v));
      bound += out[static_cast<std::size_t>(v)] + in[static_cast<std::size_t>(v)];
    }
    for (int i = 0; i < n_; ++i) {
      for (int j = 0; j < n_; ++j)
        reduced[Cell(i, j)] =
            costs_(i, j) - out[static_cast<std::size_t>(i)] - in[static_cast<std::size_t>(j)];
    }
    for (const Cut& cut : cuts_) {
      // A pair's row is held at one while the search branches on the pair: its price may then
      // take either sign.
      const long double dual = glp_get_row_dual(lp_.get(), cut.row);
      const long double y =
          glp_get_row_type(lp_.get(), cut.row) == GLP_FX ? dual : std::min(0.0L, dual);
      if (y == 0)
        continue;
      bound += y * glp_get_row_ub(lp_.get(), cut.row);
      for (const std::vector<int>& set : cut.sets) {
        for (const int i : set) {
          for (const int j : set)
            reduced[Cell(i, j)] -= y;
        }
      }
    }
    if (!std::isfinite(static_cast<double>(bound)))
      return pricing;
    std::vector<std::pair<long double, std::pair<int, int>>> wanted;
    for (int i = 0; i < n_; ++i) {
      for (int j = 0; j < n_; ++j) {
        if (i == j)
          continue;
        const long double d = reduced[Cell(i, j)];
        const int c = colOf_[Cell(i, j)];
        if (c == 0) {
          if (d < 0 && !banned_[Cell(i, j)]) {
            bound += d;
            if (d < -kWantedReducedCost)
              wanted.push_back({d, {i, j}});
          }
        } else {
          // Each arc at whichever of its bounds costs less: 0 and 1, or the value it is fixed to.
          bound += d * (d < 0 ? glp_get_col_ub(lp_.get(), c) : glp_get_col_lb(lp_.get(), c));
        }
      }
    }
    std::sort(wanted.begin(), wanted.end());
    if (static_cast<int>(wanted.size()) > kArcsPricedInPerStop * n_)
      wanted.resize(static_cast<std::size_t>(kArcsPricedInPerStop * n_));
    for (const auto& arc : wanted)
      pricing.wanted.push_back(arc.second);
    pricing.exactBound = bound;
    bound -= kSafetyShare * std::fabs(bound) + kSafetyMetres;
    pricing.bound = static_cast<double>(bound);
    pricing.reduced = std::move(reduced);
    return pricing;
  }

  // Sets of stops without 0 into which less than one unit flows: first the parts of the support
  // that 0 does not reach at all, else those that minimum cuts from 0 find. Each set is given
  // as the smaller of it and the rest, whose arcs within may carry at most one less than its
  // size; the two are the same cut, as every stop is entered and left once.
  std::vector<std::vector<int>> ViolatedCuts(const std::vector<double>& x) const {
    std::vector<std::pair<std::pair<int, int>, double>> support;
    for (int c = 1; c < static_cast<int>(x.size()); ++c) {
      if (x[static_cast<std::size_t>(c)] > kSupport)
        support.emplace_back(arcOf_[static_cast<std::size_t>(c)], x[static_cast<std::size_t>(c)]);
    }
    std::set<std::vector<int>> found;
    const auto take = [&](std::vector<int> beyond) {
      std::vector<char> inside(static_cast<std::size_t>(n_), 0);
      for (const int v : beyond)
        inside[static_cast<std::size_t>(v)] = 1;
      if (2 * static_cast<int>(beyond.size()) > n_) {
        std::vector<int> rest;
        for (int v = 0; v < n_; ++v) {
          if (!inside[static_cast<std::size_t>(v)])
            rest.push_back(v);
        }
        beyond = std::move(rest);
      }
      if (beyond.size() >= 2)
        found.insert(std::move(beyond));
    };
    for (std::vector<int>& part : PartsApart(support))
      take(std::move(part));
    if (found.empty()) {
      const WholeArcGroups groups(n_, support);
      SupportFlow flow(groups.Count(), groups.Support());
      std::vector<char> cutOff(static_cast<std::size_t>(groups.Count()), 0);
      for (int t = 1; t < groups.Count() && static_cast<int>(found.size()) < kCutsPerStop * n_;
           ++t) {
        if (cutOff[static_cast<std::size_t>(t)])
          continue;  // already in a set found this round
        const std::vector<int> beyond = flow.ShortCut(t);
        for (const int g : beyond)
          cutOff[static_cast<std::size_t>(g)] = 1;
        if (!beyond.empty())
          take(groups.StopsOf(beyond));
      }
    }
    return {found.begin(), found.end()};
  }

  // The stops of the support merged along the pairs the LP uses whole (both directions
  // together): as much leaves every set as enters it, so a set S is cut when the pairs' use
  // across it is below 2; where it parts the stops u in S and v outside of a pair used whole, S
  // with v added is cut too, as v's use of 2 goes at least half to S. Merging such pairs keeps a
  // cut wherever there is one, and the minimum cuts run on far fewer stops. Group 0 holds stop
  // 0; the groups are numbered in the order of their lowest stops.
  class WholeArcGroups {
   public:
    WholeArcGroups(int stops, const std::vector<std::pair<std::pair<int, int>, double>>& support)
        : groupOf_(static_cast<std::size_t>(stops)) {
      std::vector<int> root(static_cast<std::size_t>(stops));
      for (int v = 0; v < stops; ++v)
        root[static_cast<std::size_t>(v)] = v;
      const auto find = [&](int v) {
        while (root[static_cast<std::size_t>(v)] != v)
          v = root[static_cast<std::size_t>(v)] =
              root[static_cast<std::size_t>(root[static_cast<std::size_t>(v)])];
        return v;
      };
      // Both directions of a pair together: the use of every pair of the support.
      std::vector<std::pair<std::pair<int, int>, double>> pairs;
      for (const auto& [arc, x] : support)
        pairs.push_back({{std::min(arc.first, arc.second), std::max(arc.first, arc.second)}, x});
      std::sort(pairs.begin(), pairs.end());
      for (std::size_t k = 0; k < pairs.size();) {
        std::size_t end = k;
        double use = 0;
        for (; end < pairs.size() && pairs[end].first == pairs[k].first; ++end)
          use += pairs[end].second;
        if (use >= 1 - kIntegral)
          root[static_cast<std::size_t>(find(pairs[k].first.first))] = find(pairs[k].first.second);
        k = end;
      }
      std::vector<int> numberOf(static_cast<std::size_t>(stops), -1);
      for (int v = 0; v < stops; ++v) {
        int& number = numberOf[static_cast<std::size_t>(find(v))];
        if (number < 0) {
          number = static_cast<int>(stopsOf_.size());
          stopsOf_.emplace_back();
        }
        groupOf_[static_cast<std::size_t>(v)] = number;
        stopsOf_[static_cast<std::size_t>(number)].push_back(v);
      }
      for (const auto& [arc, x] : support) {
        const int from = groupOf_[static_cast<std::size_t>(arc.first)];
        const int to = groupOf_[static_cast<std::size_t>(arc.second)];
        if (from != to)
          support_.push_back({{from, to}, x});
      }
    }
    int Count() const { return static_cast<int>(stopsOf_.size()); }
    const std::vector<std::pair<std::pair<int, int>, double>>& Support() const { return support_; }
    std::vector<int> StopsOf(const std::vector<int>& groups) const {
      std::vector<int> stops;
      for (const int g : groups) {
        const std::vector<int>& of = stopsOf_[static_cast<std::size_t>(g)];
        stops.insert(stops.end(), of.begin(), of.end());
      }
      std::sort(stops.begin(), stops.end());
      return stops;
    }

   private:
    std::vector<int> groupOf_;
    std::vector<std::vector<int>> stopsOf_;
    std::vector<std::pair<std::pair<int, int>, double>> support_;
  };

  // The connected parts of the support, the part of 0 left out.
  std::vector<std::vector<int>> PartsApart(
      const std::vector<std::pair<std::pair<int, int>, double>>& support) const {
    std::vector<int> part(static_cast<std::size_t>(n_));
    for (int v = 0; v < n_; ++v)
      part[static_cast<std::size_t>(v)] = v;
    const auto find = [&](int v) {
      while (part[static_cast<std::size_t>(v)] != v)
        v = part[static_cast<std::size_t>(v)] =
            part[static_cast<std::size_t>(part[static_cast<std::size_t>(v)])];
      return v;
    };
    for (const auto& [arc, x] : support)
      part[static_cast<std::size_t>(find(arc.first))] = find(arc.second);
    std::vector<std::vector<int>> parts(static_cast<std::size_t>(n_));
    for (int v = 0; v < n_; ++v)
      parts[static_cast<std::size_t>(find(v))].push_back(v);
    std::vector<std::vector<int>> apart;
    const int home = find(0);
    for (int root = 0; root < n_; ++root) {
      if (root != home && !parts[static_cast<std::size_t>(root)].empty())
        apart.push_back(std::move(parts[static_cast<std::size_t>(root)]));
    }
    return apart;
  }

  // The set, or the stops outside it when it holds more than half of them, sorted.
  std::vector<int> SmallerSide(const std::vector<int>& set) const {
    std::vector<int> side = set;
    if (2 * static_cast<int>(set.size()) > n_) {
      std::vector<char> inside(static_cast<std::size_t>(n_), 0);
      for (const int v : set)
        inside[static_cast<std::size_t>(v)] = 1;
      side.clear();
      for (int v = 0; v < n_; ++v) {
        if (!inside[static_cast<std::size_t>(v)])
          side.push_back(v);
      }
    }
    std::sort(side.begin(), side.end());
    return side;
  }

  // A cut over sets of stops: the arcs within them, each once for every set that holds it, carry
  // at most `most`.
  void AddCut(std::vector<std::vector<int>> sets, double most) {
    Cut cut;
    for (const std::vector<int>& set : sets) {
      std::vector<char> in(static_cast<std::size_t>(n_), 0);
      for (const int v : set)
        in[static_cast<std::size_t>(v)] = 1;
      cut.inside.push_back(std::move(in));
    }
    cut.sets = std::move(sets);
    std::vector<double> times(static_cast<std::size_t>(ColumnCount() + 1), 0.0);
    for (const std::vector<int>& set : cut.sets) {
      for (const int i : set) {
        for (const int j : set) {
          if (const int c = i == j ? 0 : colOf_[Cell(i, j)]; c != 0)
            times[static_cast<std::size_t>(c)] += 1;
        }
      }
    }
    std::vector<int> index{0};
    std::vector<double> value{0};
    for (int c = 1; c < static_cast<int>(times.size()); ++c) {
      if (times[static_cast<std::size_t>(c)] > 0) {
        index.push_back(c);
        value.push_back(times[static_cast<std::size_t>(c)]);
      }
    }
    cut.row = glp_add_rows(lp_.get(), 1);
    glp_set_row_bnds(lp_.get(), cut.row, GLP_UP, 0, most);
    glp_set_mat_row(lp_.get(), cut.row, static_cast<int>(index.size()) - 1, index.data(),
                    value.data());
    cuts_.push_back(std::move(cut));
  }

  // A comb: a handle and an odd number of three or more teeth, each tooth meeting the handle and
  // the stops beyond it, no two teeth meeting. No route uses more than |H| + sum(|T| - 1) -
  // (t + 1) / 2 of the pairs within the handle and within each tooth (a pair in both counted
  // twice); combs hold for routes in either direction.
  struct Comb {
    std::vector<int> handle;
    std::vector<std::vector<int>> teeth;  // pairwise apart, each meeting the handle and beyond it
    std::vector<std::vector<int>> Sets() const {
      std::vector<std::vector<int>> sets{handle};
      sets.insert(sets.end(), teeth.begin(), teeth.end());
      return sets;
    }
    // No route uses more of the arcs within the handle and the teeth (counted per set).
    double Most() const {
      double most = static_cast<double>(handle.size());
      for (const std::vector<int>& tooth : teeth)
        most += static_cast<double>(tooth.size()) - 1;
      return most - static_cast<double>((teeth.size() + 1) / 2);
    }
  };
  // True when no two teeth share a stop: a stop used whole twice over leaves no room for a pair
  // used by halves, but rounding might let one through.
  bool Apart(const std::vector<std::pair<int, int>>& teeth) const {
    std::vector<char> seen(static_cast<std::size_t>(n_), 0);
    for (const auto& [u, v] : teeth) {
      if (seen[static_cast<std::size_t>(u)] || seen[static_cast<std::size_t>(v)])
        return false;
      seen[static_cast<std::size_t>(u)] = seen[static_cast<std::size_t>(v)] = 1;
    }
    return true;
  }

  // The pairs used whole that leave the handle, one per stop outside it: a stop outside that two
  // of them reach is taken into the handle, as both its pairs then lie within it, until no two
  // teeth meet. The handle grows as it takes them.
  template <typename PairUseOf>
  std::vector<std::pair<int, int>> WholeTeeth(std::vector<int>& handle, std::vector<char>& inside,
                                              const PairUseOf& pair) const {
    while (true) {
      std::vector<std::pair<int, int>> teeth;
      std::vector<int> reached(static_cast<std::size_t>(n_), 0);
      for (const int u : handle) {
        for (int v = 0; v < n_; ++v) {
          if (!inside[static_cast<std::size_t>(v)] && pair(u, v) >= 1 - kIntegral) {
            ++reached[static_cast<std::size_t>(v)];
            teeth.emplace_back(u, v);
          }
        }
      }
      bool grown = false;
      for (int v = 0; v < n_; ++v) {
        if (reached[static_cast<std::size_t>(v)] > 1) {
          inside[static_cast<std::size_t>(v)] = 1;
          handle.push_back(v);
          grown = true;
        }
      }
      if (!grown)
        return teeth;
    }
  }

  // The combs the LP violates on handles that are parts of the pairs used fractionally (both
  // directions together), or blocks of such parts (CombHandles): first with the pairs used whole
  // that leave the handle as teeth (the cheap heuristic of Padberg and Hong), then with the sets
  // the least use leaves through its stops (CombTeeth), which on chains of half cycles lift the
  // root's bound where no comb of pairs is violated (a 120-stop round trip: 1.86 % below the
  // route -> 1.61 %).
  std::vector<Comb> ViolatedCombs(const std::vector<double>& x) const {
    const auto arc = [&](int i, int j) {
      const int c = colOf_[Cell(i, j)];
      return c == 0 ? 0.0 : x[static_cast<std::size_t>(c)];
    };
    const auto pair = [&](int i, int j) { return arc(i, j) + arc(j, i); };
    std::vector<std::pair<int, int>> fractional;
    std::vector<PairUse> used;
    for (int i = 0; i < n_; ++i) {
      for (int j = i + 1; j < n_; ++j) {
        const double y = pair(i, j);
        if (y > kIntegral && y < 1 - kIntegral)
          fractional.emplace_back(i, j);
        if (y > kSupport)
          used.push_back({i, j, y});
      }
    }
    const std::vector<std::vector<int>> handles = CombHandles(n_, fractional);
    std::vector<Comb> combs = PairCombs(handles, pair);
    std::set<std::vector<std::vector<int>>> known;
    for (const Comb& comb : combs)
      known.insert(comb.Sets());
    for (const std::vector<int>& handle : handles) {
      Comb comb = SetComb(handle, used);
      if (!comb.teeth.empty() && known.insert(comb.Sets()).second)
        combs.push_back(std::move(comb));
    }
    return combs;
  }

  // The comb on a handle whose teeth are the sets the least use leaves through its stops
  // (CombTeeth), taken apart from each other least leaving first, an odd number of three or more;
  // no teeth when the LP does not violate it. A route crosses the handle's and every tooth's
  // border at least twice and an even number of times, so what leaves them all adds up to at
  // least three per tooth and one more.
  Comb SetComb(const std::vector<int>& handle, const std::vector<PairUse>& used) const {
    if (handle.size() < 3 || 2 * static_cast<int>(handle.size()) > 2 * n_ - 3)
      return {};
    std::vector<CombTooth> teeth = CombTeeth(n_, used, handle);
    std::sort(teeth.begin(), teeth.end(), [](const CombTooth& a, const CombTooth& b) {
      return a.leaving < b.leaving || (a.leaving == b.leaving && a.stops < b.stops);
    });
    std::vector<char> taken(static_cast<std::size_t>(n_), 0);
    std::vector<const CombTooth*> chosen;
    for (const CombTooth& tooth : teeth) {
      if (std::any_of(tooth.stops.begin(), tooth.stops.end(),
                      [&](int v) { return taken[static_cast<std::size_t>(v)]; }))
        continue;
      for (const int v : tooth.stops)
        taken[static_cast<std::size_t>(v)] = 1;
      chosen.push_back(&tooth);
    }
    if (chosen.size() % 2 == 0 && !chosen.empty())
      chosen.pop_back();  // the most leaving
    if (chosen.size() < 3)
      return {};
    std::vector<char> inside(static_cast<std::size_t>(n_), 0);
    for (const int v : handle)
      inside[static_cast<std::size_t>(v)] = 1;
    double leaving = 0;
    for (const PairUse& pair : used) {
      if (inside[static_cast<std::size_t>(pair.u)] != inside[static_cast<std::size_t>(pair.v)])
        leaving += pair.use;
    }
    for (const CombTooth* tooth : chosen)
      leaving += tooth->leaving;
    if (leaving >= 3 * static_cast<double>(chosen.size()) + 1 - 1e-6)
      return {};
    Comb comb{handle, {}};
    for (const CombTooth* tooth : chosen)
      comb.teeth.push_back(tooth->stops);
    return comb;
  }

  // The combs whose teeth are pairs used whole, on the handles given; a handle grows where two
  // teeth meet outside it (WholeTeeth).
  template <typename PairUseOf>
  std::vector<Comb> PairCombs(const std::vector<std::vector<int>>& handles,
                              const PairUseOf& pair) const {
    std::set<std::vector<int>> tried;
    std::vector<Comb> combs;
    for (std::vector<int> handle : handles) {
      if (handle.size() < 3)
        continue;
      std::vector<char> inside(static_cast<std::size_t>(n_), 0);
      for (const int v : handle)
        inside[static_cast<std::size_t>(v)] = 1;
      std::vector<std::pair<int, int>> teeth = WholeTeeth(handle, inside, pair);
      std::sort(handle.begin(), handle.end());
      if (2 * static_cast<int>(handle.size()) > 2 * n_ - 3 || !tried.insert(handle).second)
        continue;
      const int t = static_cast<int>(teeth.size());
      if (t < 3 || t % 2 == 0 || !Apart(teeth))
        continue;
      double used = 0;
      for (const int u : handle) {
        for (const int v : handle) {
          if (u < v)
            used += pair(u, v);
        }
      }
      const double most = static_cast<double>(handle.size()) + (t - 1) / 2;
      for (const auto& [u, v] : teeth)
        used += pair(u, v);
      if (used <= most + 1e-6)
        continue;
      std::vector<std::vector<int>> teethSets;
      for (const auto& [u, v] : teeth)
        teethSets.push_back({std::min(u, v), std::max(u, v)});
      combs.push_back({handle, std::move(teethSets)});
    }
    return combs;
  }

  // The route the LP walks when every arc is taken whole or not at all and the arcs taken join
  // every stop into one round from 0; else empty.
  std::vector<int> RouteOf(const std::vector<double>& x) const {
    std::vector<int> next(static_cast<std::size_t>(n_), -1);
    for (int c = 1; c < static_cast<int>(x.size()); ++c) {
      const double value = x[static_cast<std::size_t>(c)];
      if (value > kIntegral && value < 1 - kIntegral)
        return {};
      if (value >= 1 - kIntegral)
        next[static_cast<std::size_t>(arcOf_[static_cast<std::size_t>(c)].first)] =
            arcOf_[static_cast<std::size_t>(c)].second;
    }
    std::vector<int> tour{0};
    for (int at = next[0]; at > 0 && static_cast<int>(tour.size()) < n_;
         at = next[static_cast<std::size_t>(at)])
      tour.push_back(at);
    if (static_cast<int>(tour.size()) != n_ || next[static_cast<std::size_t>(tour.back())] != 0)
      return {};
    return tour;
  }

  const TourCosts& costs_;
  long double noise_;  // of the costs' centimetres (CentimetreFloor)
  int n_;
  long long limit_;
  const ProgressHook* progress_;
  std::unique_ptr<glp_prob, ProblemDeleter> lp_;
  std::vector<int> colOf_;                  // the column of every arc, 0 while it is left out
  std::vector<char> banned_;                // arcs held at zero by their reduced costs
  std::vector<std::size_t> fixed_;          // their cells, in the order fixed
  std::vector<std::pair<int, int>> arcOf_;  // the arc of every column
  std::vector<Cut> cuts_;
  long long iterations_ = 0;
  std::vector<int> bestTour_;  // a route of the LP's shorter than the one to beat
  double bestMetres_ = std::numeric_limits<double>::infinity();
  bool aborted_ = false;
};

}  // namespace

long long DirectedLpIterations(int stops) {
  const long long n = std::max(stops, 1);
  return std::min(kIterationsPerStop * n, kIterationsTimesStops / n);
}

DirectedLpResult DirectedLpBound(const TourCosts& costs, long long iterationLimit,
                                 const ProgressHook* progress, double incumbentMetres,
                                 const std::vector<double>* treePenalties) {
  if (costs.Stops() < 3 || iterationLimit <= 0)
    return {};
  // GLPK keeps an environment for each thread that used it until it is freed; none of its objects
  // outlives this call, so the environment goes with the problem (declared first, freed last).
  struct EnvironmentFreer {
    ~EnvironmentFreer() { glp_free_env(); }
  } freer;
  SubtourLp lp(costs, iterationLimit, progress);
  if (treePenalties != nullptr)
    lp.AddTreeCuts(*treePenalties);
  return lp.Run(incumbentMetres);
}

}  // namespace trasor
