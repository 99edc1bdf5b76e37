#include "shortest/TourLocalSearch.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <numeric>

#include "data/Errors.h"

namespace trasor {

namespace {

// Moves that gain less than this are noise of the floating-point sums, not improvements; taking
// them could cycle.
constexpr double kGainEpsilon = 1e-6;  // metres
constexpr int kLongestOrOptSegment = 3;
// On tours this short every eighth restart begins from a random order instead of a kick: the
// search from scratch is cheap there and reaches orders that no short kick leads to.
constexpr int kRandomRestartEvery = 8;
// Below this many stops every candidate of the neighbour lists is tried; above it a list is left
// as soon as its first new edge alone costs what the move could gain.
constexpr int kPruneFromStops = 40;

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

class TourImprover {
 public:
  TourImprover(const TourCosts& costs, int neighbours)
      : costs_(costs),
        n_(costs.Stops()),
        prune_(n_ >= kPruneFromStops),
        pos_(static_cast<std::size_t>(n_)) {
    BuildNeighbourLists(neighbours);
  }

  // Brings the tour to a local optimum of all three moves. Only the stops in `dirty` (all stops
  // when it is empty) are examined at first; every move marks the stops at its new edges, and
  // a stop whose edges did not change since it was last examined is not examined again.
  std::vector<int> Improve(std::vector<int> tour, const std::vector<int>& dirty = {}) {
    tour_ = std::move(tour);
    Refresh();
    if (n_ < 3)
      return tour_;
    queued_.assign(static_cast<std::size_t>(n_), 0);
    queue_.clear();
    if (dirty.empty()) {
      for (const int stop : tour_)
        Mark(stop);
    }
    for (const int stop : dirty)
      Mark(stop);
    while (!queue_.empty()) {
      const int stop = queue_.front();
      queue_.pop_front();
      queued_[static_cast<std::size_t>(stop)] = 0;
      // The moves anchored at a position break the edge that ends there: the edge into the stop
      // and the edge out of it.
      const int position = PositionOf(stop);
      for (const int anchor : {position, position + 1}) {
        if (anchor < 1 || anchor > n_ - 1)
          continue;
        if (TryOrOpt(anchor) || TryReversal(anchor) || TrySegmentExchange(anchor)) {
          Mark(stop);
          break;
        }
      }
    }
    return tour_;
  }

 private:
  double C(int from, int to) const { return costs_(from, to); }
  int At(int position) const { return tour_[static_cast<std::size_t>(position % n_)]; }
  int PositionOf(int stop) const { return pos_[static_cast<std::size_t>(stop)]; }
  // Metres of the edges from position i to position j (i <= j), walked forwards or backwards.
  double Forwards(int i, int j) const {
    return forward_[static_cast<std::size_t>(j)] - forward_[static_cast<std::size_t>(i)];
  }
  double Backwards(int i, int j) const {
    return backward_[static_cast<std::size_t>(j)] - backward_[static_cast<std::size_t>(i)];
  }

  void BuildNeighbourLists(int neighbours) {
    const int k = std::clamp(neighbours, 0, n_ - 1);
    successors_.assign(static_cast<std::size_t>(n_), {});
    predecessors_.assign(static_cast<std::size_t>(n_), {});
    std::vector<int> others;
    for (int x = 0; x < n_; ++x) {
      others.clear();
      for (int y = 0; y < n_; ++y) {
        if (y != x)
          others.push_back(y);
      }
      auto nearest = [&](auto cost) {
        std::stable_sort(others.begin(), others.end(),
                         [&](int a, int b) { return cost(a) < cost(b); });
        return std::vector<int>(others.begin(), others.begin() + k);
      };
      successors_[static_cast<std::size_t>(x)] = nearest([&](int y) { return C(x, y); });
      predecessors_[static_cast<std::size_t>(x)] = nearest([&](int y) { return C(y, x); });
    }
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

  void Refresh() {
    forward_.assign(static_cast<std::size_t>(n_), 0.0);
    backward_.assign(static_cast<std::size_t>(n_), 0.0);
    for (int p = 0; p < n_; ++p) {
      pos_[static_cast<std::size_t>(At(p))] = p;
      if (p + 1 < n_) {
        forward_[static_cast<std::size_t>(p + 1)] =
            forward_[static_cast<std::size_t>(p)] + C(At(p), At(p + 1));
        backward_[static_cast<std::size_t>(p + 1)] =
            backward_[static_cast<std::size_t>(p)] + C(At(p + 1), At(p));
      }
    }
  }

  // Moves the stops at positions i..i+len-1 between the stops at positions j and j+1, reversed
  // when asked.
  void ApplyOrOpt(int i, int len, int j, bool reversed) {
    const auto first = tour_.begin() + i;
    std::vector<int> segment(first, first + len);
    if (reversed)
      std::reverse(segment.begin(), segment.end());
    const int insertAfter = At(j);
    MarkAll({At(i - 1), At(i), At(i + len - 1), At(i + len), insertAfter, At(j + 1)});
    tour_.erase(first, first + len);
    const auto at = std::find(tour_.begin(), tour_.end(), insertAfter) + 1;
    tour_.insert(at, segment.begin(), segment.end());
    Refresh();
  }

  bool TryOrOptAt(int i, int len, int j, bool reversed, double removal, double inside) {
    if (j >= i - 1 && j <= i + len - 1)
      return false;
    const int x = At(j);
    const int y = At(j + 1);
    const int head = reversed ? At(i + len - 1) : At(i);
    const int tail = reversed ? At(i) : At(i + len - 1);
    const double added = C(x, head) + C(tail, y) - C(x, y) + inside;
    if (added - removal >= -kGainEpsilon)
      return false;
    ApplyOrOpt(i, len, j, reversed);
    return true;
  }

  // Candidate places come from the neighbour lists, nearest first; a list is left as soon as its
  // new edge alone costs as much as the move can gain.
  bool TryOrOpt(int i) {
    for (int len = 1; len <= kLongestOrOptSegment && i + len - 1 <= n_ - 1; ++len) {
      const int s0 = At(i);
      const int sL = At(i + len - 1);
      const int prev = At(i - 1);
      const int next = At(i + len);
      const double removal = C(prev, s0) + C(sL, next) - C(prev, next);
      if (prune_ && removal <= kGainEpsilon)
        continue;
      const double turned = Backwards(i, i + len - 1) - Forwards(i, i + len - 1);
      for (const bool reversed : {false, true}) {
        const int head = reversed ? sL : s0;
        const int tail = reversed ? s0 : sL;
        const double inside = reversed ? turned : 0.0;
        for (const int x : predecessors_[static_cast<std::size_t>(head)]) {
          if (prune_ && C(x, head) >= removal)
            break;
          if (TryOrOptAt(i, len, PositionOf(x), reversed, removal, inside))
            return true;
        }
        for (const int y : successors_[static_cast<std::size_t>(tail)]) {
          if (prune_ && C(tail, y) >= removal)
            break;
          if (TryOrOptAt(i, len, (PositionOf(y) + n_ - 1) % n_, reversed, removal, inside))
            return true;
        }
      }
    }
    return false;
  }

  // Reverses positions i..j (1 <= i < j <= n - 1).
  bool TryReversalOf(int i, int j) {
    if (i < 1 || j <= i || j > n_ - 1)
      return false;
    const int a = At(i - 1);
    const int b = At(j + 1);
    const double delta =
        C(a, At(j)) + C(At(i), b) - C(a, At(i)) - C(At(j), b) + Backwards(i, j) - Forwards(i, j);
    if (delta >= -kGainEpsilon)
      return false;
    MarkAll({a, At(i), At(j), b});
    std::reverse(tour_.begin() + i, tour_.begin() + j + 1);
    Refresh();
    return true;
  }

  bool TryReversal(int i) {
    const int a = At(i - 1);
    for (const int y : successors_[static_cast<std::size_t>(a)]) {
      if (prune_ && C(a, y) >= C(a, At(i)))
        break;
      if (TryReversalOf(i, PositionOf(y)))
        return true;
    }
    // i as the last position of the reversed stretch: its new successor is the old start's.
    const int b = At(i + 1);
    for (const int x : predecessors_[static_cast<std::size_t>(b)]) {
      if (prune_ && C(x, b) >= C(At(i), b))
        break;
      if (TryReversalOf(PositionOf(x), i))
        return true;
    }
    return false;
  }

  // Exchanges the stretches at positions i..j and j+1..k, keeping their direction.
  bool TrySegmentExchange(int i) {
    const int a = At(i - 1);
    const int b0 = At(i);
    for (const int c0 : successors_[static_cast<std::size_t>(a)]) {
      const double firstGain = C(a, b0) - C(a, c0);
      if (prune_ && firstGain <= 0)
        break;
      const int j = PositionOf(c0) - 1;
      if (j < i || j + 1 > n_ - 1)
        continue;
      const int bJ = At(j);
      const double secondGain = firstGain + C(bJ, c0);
      for (const int cK : predecessors_[static_cast<std::size_t>(b0)]) {
        if (prune_ && C(cK, b0) >= secondGain)
          break;
        const int k = PositionOf(cK);
        if (k < j + 1)
          continue;
        const int d = At(k + 1);
        const double delta = C(a, c0) + C(cK, b0) + C(bJ, d) - C(a, b0) - C(bJ, c0) - C(cK, d);
        if (delta >= -kGainEpsilon)
          continue;
        MarkAll({a, b0, bJ, c0, cK, d});
        std::rotate(tour_.begin() + i, tour_.begin() + j + 1, tour_.begin() + k + 1);
        Refresh();
        return true;
      }
    }
    return false;
  }

  const TourCosts& costs_;
  int n_;
  bool prune_;
  std::vector<int> tour_;
  std::vector<int> pos_;
  std::vector<double> forward_;
  std::vector<double> backward_;
  std::vector<std::vector<int>> successors_;
  std::vector<std::vector<int>> predecessors_;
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

struct KickedTour {
  std::vector<int> tour;
  std::vector<int> dirty;  // the stops at the three new edges
};

// Exchanges two random adjacent stretches of at most `longestKick` stops each.
KickedTour Kick(std::vector<int> tour, int longestKick, SeededRandom& random) {
  const int movable = static_cast<int>(tour.size()) - 1;
  const int longest = std::max(1, std::min(longestKick, movable / 3));
  const int first = random.Between(1, movable - 1);
  const int middle = std::min(movable, first + random.Between(1, longest));
  const int last = std::min(movable, middle + random.Between(0, longest - 1));
  const auto at = [&](int p) { return tour[static_cast<std::size_t>(p) % tour.size()]; };
  std::vector<int> dirty{at(first - 1), at(first), at(middle - 1),
                         at(middle),    at(last),  at(last + 1)};
  std::rotate(tour.begin() + first, tour.begin() + middle, tour.begin() + last + 1);
  return {std::move(tour), std::move(dirty)};
}

}  // namespace

FoundTour SearchShortestTour(const TourCosts& costs, const std::vector<std::vector<int>>& starts,
                             const TourSearchOptions& options) {
  if (starts.empty())
    throw InternalError("the tour search needs a start tour");
  TourImprover improver(costs, options.neighbours);
  FoundTour best;
  bool first = true;
  for (const std::vector<int>& start : starts) {
    CheckTour(costs, start);
    std::vector<int> tour = improver.Improve(start);
    const double metres = TourLength(costs, tour);
    if (first || metres < best.metres - kGainEpsilon) {
      best = {std::move(tour), metres};
      first = false;
    }
  }
  if (costs.Stops() < 4)
    return best;
  SeededRandom random(options.seed);
  for (int restart = 0; restart < options.restarts; ++restart) {
    if (options.progress != nullptr) {
      if (options.progress->StopRequested()) {
        best.stoppedEarly = true;
        break;
      }
      options.progress->Report(
          {options.progressFrom + options.progressSpan * restart / options.restarts, best.metres});
    }
    std::vector<int> tour;
    if (costs.Stops() < kPruneFromStops &&
        restart % kRandomRestartEvery == kRandomRestartEvery - 1) {
      tour = improver.Improve(RandomTour(costs.Stops(), random));
    } else {
      KickedTour kicked = Kick(best.tour, options.longestKick, random);
      tour = improver.Improve(std::move(kicked.tour), kicked.dirty);
    }
    const double metres = TourLength(costs, tour);
    // A tour of equal length is taken too, so the search can drift along plateaus.
    if (metres <= best.metres)
      best = {std::move(tour), metres};
  }
  return best;
}

}  // namespace trasor
