#include "tours/ExactMoves.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "tours/NearestTours.h"

namespace trasor {

namespace {

// Tours an order is tried in: those sharing the most positions and aisles with it.
constexpr std::size_t kTargets = 6;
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

class ExactMoves {
 public:
  ExactMoves(const TourSearchInput& input, const ProvenPricer& proven, long long budget)
      : in_(input), proven_(proven), budget_(budget) {}

  TourSplit Run(TourSplit split, std::vector<PricedTour> prices) {
    tours_ = std::move(split);
    prices_ = std::move(prices);
    while (budget_ > 0) {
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
      if (!moved)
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
  TourSplit tours_;
  std::vector<PricedTour> prices_;
};

}  // namespace

TourSplit MoveOrdersOnExactPrices(TourSplit split, std::vector<PricedTour> prices,
                                  const TourSearchInput& input, const ProvenPricer& proven,
                                  long long budget) {
  if (budget <= 0 || split.size() < 2)
    return split;
  return ExactMoves(input, proven, budget).Run(std::move(split), std::move(prices));
}

}  // namespace trasor
