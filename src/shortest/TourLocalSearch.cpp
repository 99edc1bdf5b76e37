#include "shortest/TourLocalSearch.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <limits>
#include <memory>
#include <numeric>

#include "data/Errors.h"
#include "shortest/ProgressPacer.h"
#include "shortest/TourArray.h"
#include "shortest/TourCosts.h"

namespace trasor {

namespace {

// Moves that gain less than this are noise of the floating-point sums, not improvements; taking
// them could cycle.
constexpr double kGainEpsilon = 1e-6;  // metres
constexpr int kLongestOrOptSegment = 3;
// On tours this short every eighth kick begins from a random order instead: the search from
// scratch is cheap there and reaches orders that no short kick leads to.
constexpr int kRandomRestartEvery = 8;
// Below this many stops every candidate of the neighbour lists is tried; above it a list is left
// as soon as its first new edge alone costs what the move could gain. Costs without the triangle
// inequality (as some tests give) need the full lists to reach their optimum.
constexpr int kPruneFromStops = 40;
// The stop flag is read after this many stops of a local search, and before every kick.
constexpr int kStopCheckEvery = 256;
// The part of the kicks that the starts race for, in rounds of successive halving, before the
// best tour of them gets the rest.
constexpr double kShareForTheStarts = 0.3;

// SplitMix64: small, fast, and the same sequence on every platform and standard library.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform enough in [low, high] for kicks.
  int Between(int low, int high) {
    const auto span = static_cast<std::uint64_t>(high - low + 1);
    return low + static_cast<int>(Next() % span);
  }

 private:
  std::uint64_t state_;
};

// `Costs`: StopCosts, or a final kind of it whose lookups the compiler can then inline into the
// moves' inner loops.
template <typename Costs>
class TourImprover {
 public:
  TourImprover(const Costs& costs, const NeighbourLists& lists, const ProgressHook* progress)
      : costs_(costs),
        lists_(lists),
        progress_(progress),
        n_(costs.Stops()),
        prune_(n_ >= kPruneFromStops),
        queued_(static_cast<std::size_t>(n_), 0) {}

  // Brings the tour to a local optimum of all three moves. Only the stops in `dirty` (all stops
  // when it is empty) are looked at first; every move marks the stops at its new edges. False
  // when the progress hook asked for a stop: the tour is whole but maybe not at a local optimum.
  bool Improve(TourArray& tour, const std::vector<int>& dirty = {}) {
    tour_ = &tour;
    if (n_ < 3)
      return true;
    queue_.clear();
    std::fill(queued_.begin(), queued_.end(), 0);
    if (dirty.empty()) {
      for (int p = 0; p < n_; ++p)
        Mark(tour.At(p));
    }
    for (const int stop : dirty)
      Mark(stop);
    int looked = 0;
    while (!queue_.empty()) {
      ++looked_;
      if (++looked % kStopCheckEvery == 0 && progress_ != nullptr && progress_->StopRequested())
        return false;
      const int stop = queue_.front();
      queue_.pop_front();
      queued_[static_cast<std::size_t>(stop)] = 0;
      const int p = tour.PositionOf(stop);
      if (TryOrOpt(p) || TryReversal(p) || TrySegmentExchange(p) || TrySegmentExchange(p + 1))
        Mark(stop);
    }
    return true;
  }

  // Stops looked at since the last call: the work done.
  long long TakeLooked() {
    const long long looked = looked_;
    looked_ = 0;
    return looked;
  }

 private:
  double C(int from, int to) const { return costs_(from, to); }
  TourArray& T() { return *tour_; }
  const std::vector<Neighbour>& Successors(int stop) const {
    return lists_.successors[static_cast<std::size_t>(stop)];
  }
  const std::vector<Neighbour>& Predecessors(int stop) const {
    return lists_.predecessors[static_cast<std::size_t>(stop)];
  }

  void Mark(int stop) {
    if (queued_[static_cast<std::size_t>(stop)])
      return;
    queued_[static_cast<std::size_t>(stop)] = 1;
    queue_.push_back(stop);
  }
  void MarkAll(std::initializer_list<int> stops) {
    for (const int stop : stops)
      Mark(stop);
  }

  // --- Or-opt: the stretch i..e moved between the stops at positions x and x + 1 ---------------
  void ApplyOrOpt(int i, int e, int x, bool reversed) {
    TourArray& t = T();
    const int length = e - i + 1;
    MarkAll({t.At(i - 1), t.At(i), t.At(e), t.At(e + 1), t.At(x), t.At(x + 1)});
    int first = 0;
    if (x > e) {
      t.Rotate(i, e + 1, x + 1);
      first = x - length + 1;
    } else {
      t.Rotate(x + 1, i, e + 1);
      first = x + 1;
    }
    if (reversed && length > 1)
      t.Reverse(first, first + length - 1);
  }

  // The stretch i..e between positions x and x + 1, its new edges costing headEdge (into the
  // stretch's head) and tailEdge (out of its tail), which `tailEdgeOf` prices only when the move
  // can still gain with it: costs are never negative.
  template <typename TailEdge>
  bool TryOrOptAt(int i, int e, int x, bool reversed, double removal, double inside,
                  double knownEdge, TailEdge otherEdge) {
    if (x >= i - 1 && x <= e)
      return false;
    const double partial = knownEdge - T().Forward(x) + inside;
    if (partial - removal >= -kGainEpsilon)
      return false;
    if (partial + otherEdge(x) - removal >= -kGainEpsilon)
      return false;
    ApplyOrOpt(i, e, x, reversed);
    return true;
  }

  bool TryOrOptStretch(int i, int e) {
    TourArray& t = T();
    const int s0 = t.At(i);
    const int sL = t.At(e);
    const double removal = t.Forward(i - 1) + t.Forward(e) - C(t.At(i - 1), t.At(e + 1));
    if (prune_ && removal <= kGainEpsilon)
      return false;
    for (const bool reversed : {false, true}) {
      if (reversed && i == e)
        break;
      const int head = reversed ? sL : s0;
      const int tail = reversed ? s0 : sL;
      const double inside = reversed ? t.ReversalExtra(i, e) : 0.0;
      const auto outOfTail = [&](int x) { return C(tail, t.At(x + 1)); };
      const auto intoHead = [&](int x) { return C(t.At(x), head); };
      for (const Neighbour& before : Predecessors(head)) {
        if (prune_ && before.metres >= removal)
          break;
        if (TryOrOptAt(i, e, t.PositionOf(before.stop), reversed, removal, inside, before.metres,
                       outOfTail))
          return true;
      }
      for (const Neighbour& after : Successors(tail)) {
        if (prune_ && after.metres >= removal)
          break;
        const int y = t.PositionOf(after.stop);
        if (TryOrOptAt(i, e, y == 0 ? n_ - 1 : y - 1, reversed, removal, inside, after.metres,
                       intoHead))
          return true;
      }
    }
    return false;
  }

  // Stretches of 1 to 3 stops that begin or end at position p.
  bool TryOrOpt(int p) {
    if (p < 1)
      return false;
    for (int length = 1; length <= kLongestOrOptSegment; ++length) {
      if (p + length - 1 <= n_ - 1 && TryOrOptStretch(p, p + length - 1))
        return true;
      if (length > 1 && p - length + 1 >= 1 && TryOrOptStretch(p - length + 1, p))
        return true;
    }
    return false;
  }

  // --- 2-opt: positions i..j reversed (1 <= i < j <= n - 1) ------------------------------------
  bool TryReversalOf(int i, int j, double firstEdge, double secondEdge) {
    if (i < 1 || j <= i || j > n_ - 1)
      return false;
    TourArray& t = T();
    const double delta =
        firstEdge + secondEdge - t.Forward(i - 1) - t.Forward(j) + t.ReversalExtra(i, j);
    if (delta >= -kGainEpsilon)
      return false;
    MarkAll({t.At(i - 1), t.At(i), t.At(j), t.At(j + 1)});
    t.Reverse(i, j);
    return true;
  }

  // The reversal that replaces the edge into position i (its new edge from the stop before i to
  // a neighbour) or the edge out of position j (its new edge from a neighbour into the stop after
  // j), for i = p, p + 1 and j = p, p - 1.
  bool TryReversal(int p) {
    TourArray& t = T();
    for (const int i : {p, p + 1}) {
      if (i < 1 || i > n_ - 1)
        continue;
      const int a = t.At(i - 1);
      const int ti = t.At(i);
      for (const Neighbour& next : Successors(a)) {
        if (prune_ && next.metres >= t.Forward(i - 1))
          break;
        const int j = t.PositionOf(next.stop);
        if (j > i && TryReversalOf(i, j, next.metres, C(ti, t.At(j + 1))))
          return true;
      }
    }
    for (const int j : {p, p - 1}) {
      if (j < 2 || j > n_ - 1)
        continue;
      const int b = t.At(j + 1);
      const int tj = t.At(j);
      for (const Neighbour& before : Predecessors(b)) {
        if (prune_ && before.metres >= t.Forward(j))
          break;
        const int i = t.PositionOf(before.stop);
        if (i >= 1 && i < j && TryReversalOf(i, j, C(t.At(i - 1), tj), before.metres))
          return true;
      }
    }
    return false;
  }

  // --- 3-opt keeping direction: stretches i..j and j+1..k exchanged ----------------------------
  bool TrySegmentExchange(int i) {
    if (i < 1 || i > n_ - 2)
      return false;
    TourArray& t = T();
    const int a = t.At(i - 1);
    const int b0 = t.At(i);
    for (const Neighbour& c0 : Successors(a)) {
      const double firstGain = t.Forward(i - 1) - c0.metres;
      if (prune_ && firstGain <= 0)
        break;
      const int j = t.PositionOf(c0.stop) - 1;
      if (j < i || j + 1 > n_ - 1)
        continue;
      const int bJ = t.At(j);
      const double secondGain = firstGain + t.Forward(j);
      for (const Neighbour& cK : Predecessors(b0)) {
        if (prune_ && cK.metres >= secondGain)
          break;
        const int k = t.PositionOf(cK.stop);
        if (k < j + 1)
          continue;
        const int d = t.At(k + 1);
        const double delta =
            c0.metres + cK.metres + C(bJ, d) - t.Forward(i - 1) - t.Forward(j) - t.Forward(k);
        if (delta >= -kGainEpsilon)
          continue;
        MarkAll({a, b0, bJ, c0.stop, cK.stop, d});
        t.Rotate(i, j + 1, k + 1);
        return true;
      }
    }
    return false;
  }

  const Costs& costs_;
  const NeighbourLists& lists_;
  const ProgressHook* progress_;
  int n_;
  bool prune_;
  long long looked_ = 0;
  TourArray* tour_ = nullptr;
  std::vector<char> queued_;
  std::deque<int> queue_;
};

// Stop 0 first, the others shuffled (Fisher-Yates).
std::vector<int> RandomTour(int stops, SeededRandom& random) {
  std::vector<int> tour(static_cast<std::size_t>(stops));
  std::iota(tour.begin(), tour.end(), 0);
  for (int i = stops - 1; i > 1; --i)
    std::swap(tour[static_cast<std::size_t>(i)],
              tour[static_cast<std::size_t>(random.Between(1, i))]);
  return tour;
}

// Exchanges two random adjacent stretches of at most `longestKick` stops each; gives the stops at
// the three new edges.
std::vector<int> KickTour(TourArray& tour, int longestKick, SeededRandom& random) {
  const int movable = tour.Stops() - 1;
  const int longest = std::max(1, std::min(longestKick, movable / 3));
  const int first = random.Between(1, movable - 1);
  const int middle = std::min(movable, first + random.Between(1, longest));
  const int last = std::min(movable, middle + random.Between(0, longest - 1));
  std::vector<int> dirty{tour.At(first - 1), tour.At(first), tour.At(middle - 1),
                         tour.At(middle),    tour.At(last),  tour.At(last + 1)};
  tour.Rotate(first, middle, last + 1);
  return dirty;
}

// The kicks of one search, counted over all its tours for the progress reports.
template <typename Improver>
class KickRun {
 public:
  KickRun(const StopCosts& costs, Improver& improver, const TourSearchOptions& options)
      : costs_(costs),
        improver_(improver),
        options_(options),
        random_(options.seed),
        pacer_(options.progress) {}

  bool Stopped() const { return stopped_; }
  void Stop() { stopped_ = true; }

  // `kicks` kicks of the tour, each kept when the tour is not longer for it, else undone.
  void Kick(std::unique_ptr<TourArray>& tour, long long kicks) {
    const int n = costs_.Stops();
    if (n < 4)
      return;
    for (long long kick = 0; kick < kicks && !stopped_; ++kick, ++done_) {
      if (options_.progress != nullptr) {
        if (options_.progress->StopRequested()) {
          stopped_ = true;
          break;
        }
        bestSeen_ = std::min(bestSeen_, tour->Length());
        if (pacer_.Due(ProgressPacer::kUnitsPerStopLooked * (improver_.TakeLooked() + 1))) {
          options_.progress->Report(
              {options_.progressFrom + options_.progressSpan * static_cast<double>(done_) /
                                           static_cast<double>(std::max(options_.kicks, 1LL)),
               bestSeen_});
        }
      }
      if (n < kPruneFromStops && done_ % kRandomRestartEvery == kRandomRestartEvery - 1) {
        auto fresh = std::make_unique<TourArray>(costs_, RandomTour(n, random_));
        if (!improver_.Improve(*fresh))
          stopped_ = true;
        // A tour of equal length is taken too, so the search can drift along plateaus.
        if (fresh->Length() <= tour->Length())
          tour = std::move(fresh);
        continue;
      }
      const double before = tour->Length();
      tour->BeginJournal();
      const std::vector<int> dirty = KickTour(*tour, options_.longestKick, random_);
      if (!improver_.Improve(*tour, dirty))
        stopped_ = true;
      if (tour->Length() <= before)
        tour->Commit();
      else
        tour->Undo();
    }
  }

 private:
  const StopCosts& costs_;
  Improver& improver_;
  const TourSearchOptions& options_;
  SeededRandom random_;
  ProgressPacer pacer_;
  long long done_ = 0;
  // The shortest of the tours kicked so far (kicks never lengthen a tour): what a report tells.
  double bestSeen_ = std::numeric_limits<double>::infinity();
  bool stopped_ = false;
};

// Each start is brought to its local optimum. Starts that differ in the order of the aisles lead
// into different valleys that short kicks do not leave, so they race for a share of the kicks:
// every round the tours still in play are kicked alike and the longer half drops out. The shortest
// tour then gets the rest of the kicks.
template <typename Costs>
FoundTour SearchWith(const Costs& costs, const NeighbourLists& neighbours,
                     const std::vector<std::vector<int>>& starts,
                     const TourSearchOptions& options) {
  if (starts.empty())
    throw InternalError("the tour search needs a start tour");
  for (const std::vector<int>& start : starts)
    CheckTour(costs, start);
  TourImprover<Costs> improver(costs, neighbours, options.progress);
  KickRun<TourImprover<Costs>> run(costs, improver, options);
  std::vector<std::unique_ptr<TourArray>> tours;
  for (const std::vector<int>& start : starts) {
    tours.push_back(std::make_unique<TourArray>(costs, start));
    if (!run.Stopped() && !improver.Improve(*tours.back()))
      run.Stop();
  }
  // Successive halving: every round the tours still in play share the round's kicks, then the
  // longer half drops out; the last one left gets the rest of the kicks.
  const auto shorterFirst = [](const auto& a, const auto& b) {
    return a->Length() < b->Length() - kGainEpsilon;
  };
  int rounds = 0;
  for (std::size_t left = tours.size(); left > 1; left = (left + 1) / 2)
    ++rounds;
  long long perRound =
      rounds > 0
          ? static_cast<long long>(static_cast<double>(options.kicks) * kShareForTheStarts / rounds)
          : 0;
  if (options.mostRaceKicks >= 0 && rounds > 0)
    perRound = std::min(perRound, options.mostRaceKicks / rounds);
  long long used = 0;
  while (tours.size() > 1) {
    const long long each = perRound / static_cast<long long>(tours.size());
    for (std::unique_ptr<TourArray>& tour : tours) {
      run.Kick(tour, each);
      used += each;
    }
    std::stable_sort(tours.begin(), tours.end(), shorterFirst);
    tours.resize((tours.size() + 1) / 2);
  }
  std::unique_ptr<TourArray> best = std::move(tours.front());
  run.Kick(best, options.kicks - used);
  FoundTour found;
  found.tour = best->Order();
  found.metres = TourLength(costs, found.tour);
  found.stoppedEarly = run.Stopped();
  return found;
}

}  // namespace

FoundTour SearchShortestTour(const StopCosts& costs, const NeighbourLists& neighbours,
                             const std::vector<std::vector<int>>& starts,
                             const TourSearchOptions& options) {
  // A matrix is what small batches and the tests search on; its lookups inlined, the moves are
  // priced the same, only faster.
  if (const auto* matrix = dynamic_cast<const TourCosts*>(&costs))
    return SearchWith(*matrix, neighbours, starts, options);
  return SearchWith(costs, neighbours, starts, options);
}

FoundTour SearchShortestTour(const StopCosts& costs, const std::vector<std::vector<int>>& starts,
                             const TourSearchOptions& options) {
  return SearchShortestTour(costs, NearestNeighbours(costs, SearchNeighbourCount(costs.Stops())),
                            starts, options);
}

int SearchNeighbourCount(int stops) {
  return stops < kPruneFromStops ? stops - 1 : kSearchNeighbours;
}

}  // namespace trasor
