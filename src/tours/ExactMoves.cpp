#include "tours/ExactMoves.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "tours/NearestTours.h"

namespace trasor {

namespace {

// Tours an order is tried in: those sharing the most positions and aisles with it.
constexpr std::size_t kTargets = 6;
// Tours a tour swaps orders with: those sharing the most positions and aisles with it.
constexpr std::size_t kSwapTargets = 3;
constexpr long double kGainEpsilon = 1e-9L;
// The least share of the minutes the estimate adds with an order that the exact price adds too,
// for guessing which moves may fit.
constexpr long double kAddedShare = 0.75L;

struct Move {
  long double estimatedGain = 0;  // minutes
  int order = 0;
  int from = 0;
  int to = 0;
};

// Order `first` of tour `a` trades places with order `second` of tour `b`.
struct Swap {
  long double estimatedGain = 0;  // minutes
  int first = 0;
  int second = 0;
  int a = 0;
  int b = 0;
};

// Per tour of the split: its positions' tours, aisles and estimated minutes.
struct Layout {
  std::vector<std::vector<int>> toursAt;  // per position of the day, the tours that hold it
  std::vector<unsigned> maskOf;
  std::vector<long double> estimated;
};

class ExactMoves {
 public:
  ExactMoves(const TourSearchInput& input, const ProvenPricer& proven, long long budget,
             long long swapBudget)
      : in_(input), proven_(proven), budget_(budget), swapBudget_(swapBudget) {}

  // Swaps are looked for only once no move is left: they cost a pricing of two changed tours
  // each, and a move often gets the same gain for half of it.
  TourSplit Run(TourSplit split, std::vector<PricedTour> prices) {
    tours_ = std::move(split);
    prices_ = std::move(prices);
    while (budget_ > 0 || swapBudget_ > 0) {
      bool changed = budget_ > 0 && MoveRound();
      if (!changed && swapBudget_ > 0)
        changed = SwapRound();
      if (!changed)
        break;
      DropEmptyTours();
    }
    std::sort(tours_.begin(), tours_.end());
    return tours_;
  }

 private:
  const DayOrders& Day() const { return *in_.day; }

  bool Alone(int order) const { return in_.alone[static_cast<std::size_t>(order)] != 0; }

  unsigned MaskOf(const std::vector<int>& positions) const {
    unsigned mask = 0;
    for (const int p : positions)
      mask |= in_.estimate->AisleMask(p);
    return mask;
  }

  long double EstimatedMinutes(const std::vector<int>& orders) const {
    if (orders.empty())
      return 0;
    const std::vector<int> positions = PositionsOfOrders(Day(), orders);
    return in_.effort.Minutes(in_.estimate->Metres(positions), static_cast<int>(positions.size()));
  }

  static std::vector<int> Without(std::vector<int> tour, int order) {
    tour.erase(std::find(tour.begin(), tour.end(), order));
    return tour;
  }

  static std::vector<int> With(std::vector<int> tour, int order) {
    tour.insert(std::upper_bound(tour.begin(), tour.end(), order), order);
    return tour;
  }

  bool Fits(const PricedTour& tour) const {
    return !BrokenCap(in_.caps, {tour.effortMin, tour.positions, in_.effort.q});
  }

  // The tours an order shares most with, by shared positions, then shared aisles.
  // `toursAt`: per position of the day, the tours that hold it.
  std::vector<int> Targets(int order, int own, const std::vector<std::vector<int>>& toursAt,
                           const std::vector<unsigned>& maskOf) const {
    const std::vector<int>& ownPositions = Day().orders[static_cast<std::size_t>(order)].positions;
    const unsigned mask = MaskOf(ownPositions);
    std::vector<int> shared(tours_.size(), 0);
    for (const int p : ownPositions) {
      for (const int t : toursAt[static_cast<std::size_t>(p)])
        ++shared[static_cast<std::size_t>(t)];
    }
    std::vector<std::pair<int, int>> ranked;  // -(shared positions * 8 + shared aisles), tour
    for (std::size_t t = 0; t < tours_.size(); ++t) {
      const std::vector<int>& tour = tours_[t];
      if (static_cast<int>(t) == own || tour.empty() || (maskOf[t] & mask) == 0 ||
          (tour.size() == 1 && Alone(tour.front())))
        continue;
      ranked.emplace_back(-(shared[t] * 8 + std::popcount(maskOf[t] & mask)), static_cast<int>(t));
    }
    return NearestTours(std::move(ranked), kTargets);
  }

  // Whether tour `to` with the order added might fit the caps: its positions and pallets tell for
  // sure; its minutes are guessed from its exact price and a share of what the estimate adds,
  // which overshoots most on the walks that a tour's new positions change most.
  bool LikelyFits(std::size_t to, int order, long double added) const {
    const int positions =
        static_cast<int>(PositionsOfOrders(Day(), With(tours_[to], order)).size());
    return !BrokenCap(in_.caps,
                      {prices_[to].effortMin + kAddedShare * added, positions, in_.effort.q});
  }

  // Every move of one order to a tour it shares with whose estimate says it lowers the total and
  // that might fit the caps, the largest estimated gain first (the lowest order, then tour, among
  // equals).
  std::vector<Move> RankedMoves() const {
    std::vector<std::vector<int>> toursAt(Day().positions.size());
    std::vector<unsigned> maskOf;
    std::vector<long double> estimated;
    for (std::size_t t = 0; t < tours_.size(); ++t) {
      const std::vector<int> positions = PositionsOfOrders(Day(), tours_[t]);
      for (const int p : positions)
        toursAt[static_cast<std::size_t>(p)].push_back(static_cast<int>(t));
      maskOf.push_back(MaskOf(positions));
      estimated.push_back(EstimatedMinutes(tours_[t]));
    }
    std::vector<Move> moves;
    for (std::size_t a = 0; a < tours_.size(); ++a) {
      for (const int order : tours_[a]) {
        if (Alone(order))
          continue;
        const long double less = estimated[a] - EstimatedMinutes(Without(tours_[a], order));
        for (const int b : Targets(order, static_cast<int>(a), toursAt, maskOf)) {
          const long double more =
              EstimatedMinutes(With(tours_[static_cast<std::size_t>(b)], order)) -
              estimated[static_cast<std::size_t>(b)];
          if (less - more > kGainEpsilon && LikelyFits(static_cast<std::size_t>(b), order, more))
            moves.push_back({less - more, order, static_cast<int>(a), b});
        }
      }
    }
    std::stable_sort(moves.begin(), moves.end(), [](const Move& x, const Move& y) {
      return x.estimatedGain > y.estimatedGain;
    });
    return moves;
  }

  bool MoveRound() {
    const std::vector<Move> moves = RankedMoves();
    std::vector<char> changed(tours_.size(), 0);
    bool moved = false;
    for (const Move& move : moves) {
      if (budget_ <= 0)
        break;
      if (changed[static_cast<std::size_t>(move.from)] ||
          changed[static_cast<std::size_t>(move.to)])
        continue;
      if (TryMove(move)) {
        changed[static_cast<std::size_t>(move.from)] = 1;
        changed[static_cast<std::size_t>(move.to)] = 1;
        moved = true;
      }
    }
    return moved;
  }

  bool SwapRound() {
    const std::vector<Swap> swaps = RankedSwaps();
    std::vector<char> changed(tours_.size(), 0);
    bool swapped = false;
    for (const Swap& swap : swaps) {
      if (swapBudget_ <= 0)
        break;
      if (changed[static_cast<std::size_t>(swap.a)] || changed[static_cast<std::size_t>(swap.b)])
        continue;
      if (TrySwap(swap)) {
        changed[static_cast<std::size_t>(swap.a)] = 1;
        changed[static_cast<std::size_t>(swap.b)] = 1;
        swapped = true;
      }
    }
    return swapped;
  }

  Layout LayoutOfTours() const {
    Layout layout;
    layout.toursAt.resize(Day().positions.size());
    for (std::size_t t = 0; t < tours_.size(); ++t) {
      const std::vector<int> positions = PositionsOfOrders(Day(), tours_[t]);
      for (const int p : positions)
        layout.toursAt[static_cast<std::size_t>(p)].push_back(static_cast<int>(t));
      layout.maskOf.push_back(MaskOf(positions));
      layout.estimated.push_back(EstimatedMinutes(tours_[t]));
    }
    return layout;
  }

  // The tours tour `a` shares most with, by shared positions, then shared aisles; only those of
  // a higher number, so each pair is looked at once.
  std::vector<int> SwapPartners(std::size_t a, const Layout& layout) const {
    std::vector<int> shared(tours_.size(), 0);
    for (const int p : PositionsOfOrders(Day(), tours_[a])) {
      for (const int t : layout.toursAt[static_cast<std::size_t>(p)])
        ++shared[static_cast<std::size_t>(t)];
    }
    std::vector<std::pair<int, int>> ranked;
    for (std::size_t b = 0; b < tours_.size(); ++b) {
      if (b == a)
        continue;
      const unsigned common = layout.maskOf[a] & layout.maskOf[b];
      if (common == 0 || !Swappable(b))
        continue;
      ranked.emplace_back(-(shared[b] * 8 + std::popcount(common)), static_cast<int>(b));
    }
    return NearestTours(std::move(ranked), kSwapTargets);
  }

  bool Swappable(std::size_t t) const {
    return !tours_[t].empty() && !(tours_[t].size() == 1 && Alone(tours_[t].front()));
  }

  static bool Contains(const std::vector<int>& tours, int tour) {
    return std::find(tours.begin(), tours.end(), tour) != tours.end();
  }

  static std::vector<int> Traded(const std::vector<int>& tour, int out, int in) {
    return With(Without(tour, out), in);
  }

  // Every swap of two orders between a tour and the tours most alike it whose estimate says it
  // lowers the total and that might fit the caps, the largest estimated gain first (the lower
  // tours and orders among equals).
  std::vector<Swap> RankedSwaps() const {
    const Layout layout = LayoutOfTours();
    std::vector<Swap> swaps;
    for (std::size_t a = 0; a < tours_.size(); ++a) {
      if (!Swappable(a))
        continue;
      for (const int partner : SwapPartners(a, layout)) {
        const auto b = static_cast<std::size_t>(partner);
        if (b < a && Contains(SwapPartners(b, layout), static_cast<int>(a)))
          continue;
        const long double before = layout.estimated[a] + layout.estimated[b];
        for (const int x : tours_[a]) {
          for (const int y : tours_[b]) {
            if (Alone(x) || Alone(y))
              continue;
            const long double afterA = EstimatedMinutes(Traded(tours_[a], x, y));
            const long double afterB = EstimatedMinutes(Traded(tours_[b], y, x));
            const long double gain = before - afterA - afterB;
            if (gain > kGainEpsilon && LikelyFitsTraded(a, x, y, afterA - layout.estimated[a]) &&
                LikelyFitsTraded(b, y, x, afterB - layout.estimated[b]))
              swaps.push_back({gain, x, y, static_cast<int>(a), partner});
          }
        }
      }
    }
    std::stable_sort(swaps.begin(), swaps.end(), [](const Swap& x, const Swap& y) {
      return x.estimatedGain > y.estimatedGain;
    });
    return swaps;
  }

  // As for a move: positions and pallets for sure, minutes guessed from the exact price.
  bool LikelyFitsTraded(std::size_t t, int out, int in, long double added) const {
    const int positions =
        static_cast<int>(PositionsOfOrders(Day(), Traded(tours_[t], out, in)).size());
    return !BrokenCap(in_.caps,
                      {prices_[t].effortMin + kAddedShare * added, positions, in_.effort.q});
  }

  bool TrySwap(const Swap& swap) {
    const auto a = static_cast<std::size_t>(swap.a);
    const auto b = static_cast<std::size_t>(swap.b);
    const std::vector<int> newA = Traded(tours_[a], swap.first, swap.second);
    --swapBudget_;
    const std::optional<PricedTour> aPrice = proven_(newA);
    if (!aPrice || !Fits(*aPrice))
      return false;
    const std::vector<int> newB = Traded(tours_[b], swap.second, swap.first);
    --swapBudget_;
    const std::optional<PricedTour> bPrice = proven_(newB);
    if (!bPrice || !Fits(*bPrice))
      return false;
    const long double after = aPrice->effortMin + bPrice->effortMin;
    const long double before = prices_[a].effortMin + prices_[b].effortMin;
    if (!(after < before - kGainEpsilon))
      return false;
    tours_[a] = newA;
    tours_[b] = newB;
    prices_[a] = *aPrice;
    prices_[b] = *bPrice;
    return true;
  }

  // The tour gaining the order first: most moves that fail, fail there.
  bool TryMove(const Move& move) {
    const auto from = static_cast<std::size_t>(move.from);
    const auto to = static_cast<std::size_t>(move.to);
    const std::vector<int> newTo = With(tours_[to], move.order);
    --budget_;
    const std::optional<PricedTour> toPrice = proven_(newTo);
    if (!toPrice || !Fits(*toPrice))
      return false;
    const std::vector<int> newFrom = Without(tours_[from], move.order);
    std::optional<PricedTour> fromPrice = PricedTour{};
    if (!newFrom.empty()) {
      --budget_;
      fromPrice = proven_(newFrom);
      if (!fromPrice || !Fits(*fromPrice))
        return false;
    }
    const long double after = toPrice->effortMin + fromPrice->effortMin;
    const long double before = prices_[from].effortMin + prices_[to].effortMin;
    if (!(after < before - kGainEpsilon))
      return false;
    tours_[from] = newFrom;
    tours_[to] = newTo;
    prices_[to] = *toPrice;
    prices_[from] = std::move(*fromPrice);
    return true;
  }

  void DropEmptyTours() {
    std::size_t kept = 0;
    for (std::size_t t = 0; t < tours_.size(); ++t) {
      if (tours_[t].empty())
        continue;
      if (kept != t) {
        tours_[kept] = std::move(tours_[t]);
        prices_[kept] = std::move(prices_[t]);
      }
      ++kept;
    }
    tours_.resize(kept);
    prices_.resize(kept);
  }

  const TourSearchInput& in_;
  const ProvenPricer& proven_;
  long long budget_;
  long long swapBudget_;
  TourSplit tours_;
  std::vector<PricedTour> prices_;
};

}  // namespace

TourSplit MoveOrdersOnExactPrices(TourSplit split, std::vector<PricedTour> prices,
                                  const TourSearchInput& input, const ProvenPricer& proven,
                                  long long budget, long long swapBudget) {
  if ((budget <= 0 && swapBudget <= 0) || split.size() < 2)
    return split;
  return ExactMoves(input, proven, budget, swapBudget).Run(std::move(split), std::move(prices));
}

}  // namespace trasor
