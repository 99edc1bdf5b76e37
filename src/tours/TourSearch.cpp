#include "tours/TourSearch.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "data/NumberText.h"
#include "tours/NearestTours.h"
#include "tours/TourPartition.h"

namespace trasor {

namespace {

// Candidate tours an order is tried in: those sharing the most positions and aisles with it.
constexpr std::size_t kMoveCandidates = 8;
constexpr std::size_t kSwapCandidates = 3;
// Tours around a random order that a ruin takes orders from, and the most orders it takes.
constexpr std::size_t kRuinTours = 3;
constexpr std::size_t kMostRuined = 12;
// How much worse than the current split a trial may come out at the start of the search, as a
// share of a tour's average effort.
constexpr long double kWorseShare = 0.02L;
// Candidates the similarity seed considers before it closes a tour.
constexpr int kSeedTries = 6;
constexpr long double kGainEpsilon = 1e-9L;
constexpr long long kReportEvery = 2000;
// The tours the search priced make the columns of a pick of whole tours at least cost, on days
// of so many orders at most to move; a step of that pick's branch and bound per so many route
// estimates of the search's work.
constexpr std::size_t kMostPickedOrders = 80;
constexpr long long kWorkPerPickStep = 600;

struct Price {
  double metres = 0;
  long double effort = 0;
  bool fits = true;
};

struct Tour {
  std::vector<int> orders;
  std::unordered_map<int, int> count;  // position -> orders of the tour that name it
  Price price;
  unsigned mask = 0;  // aisles
};

class Search {
 public:
  explicit Search(const TourSearchInput& input) : in_(input), random_(input.seed | 1) {
    std::size_t movable = 0;
    for (const char a : in_.alone)
      movable += a ? 0 : 1;
    collect_ = movable <= kMostPickedOrders;
    const auto& orders = in_.day->orders;
    maskOf_.resize(orders.size());
    for (std::size_t o = 0; o < orders.size(); ++o) {
      for (const int p : orders[o].positions)
        maskOf_[o] |= in_.estimate->AisleMask(p);
    }
  }

  bool Exhausted() const { return stopped_ || work_ >= in_.work; }

  Price Evaluate(const std::vector<int>& positions) {
    ++work_;
    if (work_ % kReportEvery == 0 && in_.progress != nullptr) {
      if (in_.progress->StopRequested())
        stopped_ = true;
      const double share =
          in_.work > 0 ? std::min(1.0, static_cast<double>(work_) / static_cast<double>(in_.work))
                       : 1.0;
      in_.progress->Report({in_.progressFrom + in_.progressSpan * share, {}});
    }
    Price price;
    if (positions.empty())
      return price;
    price.metres = in_.estimate->Metres(positions);
    const int n = static_cast<int>(positions.size());
    price.effort = in_.effort.Minutes(price.metres, n);
    const TourMeasures measures{in_.effort.Minutes(RoundHalfEven(price.metres), n), n,
                                in_.effort.q};
    price.fits = !BrokenCap(in_.caps, measures);
    return price;
  }

  // The tour with `out` taken out and `in` put in (either -1 for none), priced at `price`: a
  // column of the pick of whole tours where it fits.
  void Record(const Tour& tour, int out, int in, const Price& price) {
    if (!collect_ || !price.fits || tour.orders.empty())
      return;
    std::vector<int> orders;
    orders.reserve(tour.orders.size() + 1);
    for (const int o : tour.orders) {
      if (o != out)
        orders.push_back(o);
    }
    if (in >= 0)
      orders.push_back(in);
    if (orders.empty())
      return;
    std::sort(orders.begin(), orders.end());
    columns_.try_emplace(std::move(orders), price.effort);
  }

  static std::vector<int> Keys(const Tour& tour) {
    std::vector<int> keys;
    keys.reserve(tour.count.size());
    for (const auto& [p, c] : tour.count)
      keys.push_back(p);
    return keys;
  }

  std::vector<int> With(const Tour& tour, int order) const {
    std::vector<int> keys = Keys(tour);
    for (const int p : Positions(order)) {
      if (tour.count.find(p) == tour.count.end())
        keys.push_back(p);
    }
    return keys;
  }

  std::vector<int> Without(const Tour& tour, int order) const {
    std::vector<int> keys;
    const std::vector<int>& own = Positions(order);
    for (const auto& [p, c] : tour.count) {
      if (c > 1 || !std::binary_search(own.begin(), own.end(), p))
        keys.push_back(p);
    }
    return keys;
  }

  std::vector<int> Swapped(const Tour& tour, int out, int in) const {
    std::vector<int> keys = Without(tour, out);
    const std::vector<int>& own = Positions(out);
    for (const int p : Positions(in)) {
      const auto found = tour.count.find(p);
      // Not in the tour, or named there by `out` alone (then Without dropped it).
      if (found == tour.count.end() ||
          (found->second == 1 && std::binary_search(own.begin(), own.end(), p)))
        keys.push_back(p);
    }
    return keys;
  }

  const std::vector<int>& Positions(int order) const {
    return in_.day->orders[static_cast<std::size_t>(order)].positions;
  }

  void Add(Tour& tour, int order) const {
    tour.orders.push_back(order);
    for (const int p : Positions(order))
      ++tour.count[p];
    tour.mask |= maskOf_[static_cast<std::size_t>(order)];
  }

  void Remove(Tour& tour, int order) const {
    tour.orders.erase(std::find(tour.orders.begin(), tour.orders.end(), order));
    for (const int p : Positions(order)) {
      auto found = tour.count.find(p);
      if (--found->second == 0)
        tour.count.erase(found);
    }
    tour.mask = 0;
    for (const int o : tour.orders)
      tour.mask |= maskOf_[static_cast<std::size_t>(o)];
  }

  // --- seeds ----------------------------------------------------------------------------------
  std::vector<Tour> FirstComeSeed() {
    std::vector<Tour> tours;
    for (std::size_t o = 0; o < in_.alone.size(); ++o) {
      if (in_.alone[o])
        continue;
      const int order = static_cast<int>(o);
      if (!tours.empty()) {
        const Price grown = Evaluate(With(tours.back(), order));
        if (grown.fits) {
          Add(tours.back(), order);
          tours.back().price = grown;
          continue;
        }
      }
      Tour tour;
      Add(tour, order);
      tour.price = Evaluate(Keys(tour));
      tours.push_back(std::move(tour));
    }
    return tours;
  }

  // Grows each tour by the order that brings the fewest new positions (an aisle not yet walked
  // counts as several), the first named among equals.
  std::vector<Tour> SimilaritySeed() {
    constexpr int kNewAisleWeight = 4;
    std::vector<Tour> tours;
    std::vector<char> placed(in_.alone.begin(), in_.alone.end());
    std::size_t first = 0;
    std::vector<char> inTour(in_.day->positions.size(), 0);
    for (;;) {
      while (first < placed.size() && placed[first])
        ++first;
      if (first >= placed.size())
        break;
      Tour tour;
      Add(tour, static_cast<int>(first));
      placed[first] = 1;
      for (const int p : Positions(static_cast<int>(first)))
        inTour[static_cast<std::size_t>(p)] = 1;
      tour.price = Evaluate(Keys(tour));
      for (;;) {
        if (Exhausted())
          break;
        std::vector<std::pair<int, int>> ranked;  // score, order
        for (std::size_t o = first; o < placed.size(); ++o) {
          if (placed[o])
            continue;
          int fresh = 0;
          for (const int p : Positions(static_cast<int>(o)))
            fresh += inTour[static_cast<std::size_t>(p)] ? 0 : 1;
          const int aisles = std::popcount(maskOf_[o] & ~tour.mask);
          ranked.emplace_back(fresh + kNewAisleWeight * aisles, static_cast<int>(o));
        }
        const std::size_t tries = std::min<std::size_t>(kSeedTries, ranked.size());
        std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(tries),
                          ranked.end());
        bool grown = false;
        for (std::size_t t = 0; t < tries && !grown; ++t) {
          const int order = ranked[t].second;
          const Price price = Evaluate(With(tour, order));
          if (!price.fits)
            continue;
          Add(tour, order);
          tour.price = price;
          placed[static_cast<std::size_t>(order)] = 1;
          for (const int p : Positions(order))
            inTour[static_cast<std::size_t>(p)] = 1;
          grown = true;
        }
        if (!grown)
          break;
      }
      for (const auto& [p, c] : tour.count)
        inTour[static_cast<std::size_t>(p)] = 0;
      tours.push_back(std::move(tour));
    }
    return tours;
  }

  // --- improvement ----------------------------------------------------------------------------
  static long double Total(const std::vector<Tour>& tours) {
    long double total = 0;
    for (const Tour& tour : tours)
      total += tour.price.effort;
    return total;
  }

  void Index(const std::vector<Tour>& tours) {
    tourOf_.assign(in_.alone.size(), -1);
    for (std::size_t t = 0; t < tours.size(); ++t) {
      for (const int o : tours[t].orders)
        tourOf_[static_cast<std::size_t>(o)] = static_cast<int>(t);
    }
  }

  std::vector<int> Candidates(const std::vector<Tour>& tours, int order, int own,
                              std::size_t most) const {
    std::vector<std::pair<int, int>> ranked;  // -(shared positions * 8 + shared aisles), tour
    const unsigned mask = maskOf_[static_cast<std::size_t>(order)];
    for (std::size_t t = 0; t < tours.size(); ++t) {
      const Tour& tour = tours[t];
      if (static_cast<int>(t) == own || tour.orders.empty() || (tour.mask & mask) == 0)
        continue;
      int shared = 0;
      for (const int p : Positions(order))
        shared += tour.count.count(p) ? 1 : 0;
      ranked.emplace_back(-(shared * 8 + std::popcount(tour.mask & mask)), static_cast<int>(t));
    }
    return NearestTours(std::move(ranked), most);
  }

  // A trial changes a few tours; what it changed is kept aside until the trial is accepted or
  // undone, so that a round costs what it touches, not the whole split.
  void Keep(const std::vector<Tour>& tours, int t) {
    if (kept_[static_cast<std::size_t>(t)])
      return;
    kept_[static_cast<std::size_t>(t)] = 1;
    keptTours_.emplace_back(t, tours[static_cast<std::size_t>(t)]);
  }

  void BeginTrial(const std::vector<Tour>& tours) {
    keptTours_.clear();
    kept_.assign(tours.size(), 0);
    toursBefore_ = tours.size();
  }

  // The change of the total effort since BeginTrial.
  long double TrialGain(const std::vector<Tour>& tours) const {
    long double before = 0;
    long double after = 0;
    for (const auto& [t, tour] : keptTours_) {
      before += tour.price.effort;
      after += tours[static_cast<std::size_t>(t)].price.effort;
    }
    for (std::size_t t = toursBefore_; t < tours.size(); ++t)
      after += tours[t].price.effort;
    return before - after;
  }

  void UndoTrial(std::vector<Tour>& tours) {
    tours.resize(toursBefore_);
    for (auto& [t, tour] : keptTours_) {
      for (const int o : tour.orders)
        tourOf_[static_cast<std::size_t>(o)] = t;
      tours[static_cast<std::size_t>(t)] = std::move(tour);
    }
    keptTours_.clear();
  }

  // A tour added during a trial is dropped by UndoTrial and needs no copy.
  int NewTour(std::vector<Tour>& tours, int order) {
    Tour tour;
    Add(tour, order);
    tour.price = Evaluate(Keys(tour));
    tours.push_back(std::move(tour));
    kept_.push_back(1);
    const int t = static_cast<int>(tours.size()) - 1;
    tourOf_[static_cast<std::size_t>(order)] = t;
    return t;
  }

  // One order moved to another tour, or swapped with one of its orders, where it lowers the
  // total most. The tours changed, or nothing.
  std::optional<std::pair<int, int>> Improve(std::vector<Tour>& tours, int order) {
    const int a = tourOf_[static_cast<std::size_t>(order)];
    const Tour& from = tours[static_cast<std::size_t>(a)];
    const Price fromLess = Evaluate(Without(from, order));
    Record(from, order, -1, fromLess);
    long double bestGain = kGainEpsilon;
    int bestTour = -1;
    int bestSwap = -1;
    Price bestFrom;
    Price bestTo;
    const std::vector<int> candidates = Candidates(tours, order, a, kMoveCandidates);
    for (const int b : candidates) {
      if (!fromLess.fits)
        break;
      const Tour& to = tours[static_cast<std::size_t>(b)];
      const Price toMore = Evaluate(With(to, order));
      Record(to, -1, order, toMore);
      if (!toMore.fits)
        continue;
      const long double gain =
          from.price.effort + to.price.effort - fromLess.effort - toMore.effort;
      if (gain > bestGain) {
        bestGain = gain;
        bestTour = b;
        bestFrom = fromLess;
        bestTo = toMore;
      }
    }
    if (bestTour < 0) {
      for (std::size_t c = 0; c < std::min(kSwapCandidates, candidates.size()); ++c) {
        const int b = candidates[c];
        const Tour& to = tours[static_cast<std::size_t>(b)];
        for (const int other : to.orders) {
          if (Exhausted())
            return std::nullopt;
          const Price toSwapped = Evaluate(Swapped(to, other, order));
          Record(to, other, order, toSwapped);
          if (!toSwapped.fits)
            continue;
          const Price fromSwapped = Evaluate(Swapped(from, order, other));
          Record(from, order, other, fromSwapped);
          if (!fromSwapped.fits)
            continue;
          const long double gain =
              from.price.effort + to.price.effort - fromSwapped.effort - toSwapped.effort;
          if (gain > bestGain) {
            bestGain = gain;
            bestTour = b;
            bestSwap = other;
            bestFrom = fromSwapped;
            bestTo = toSwapped;
          }
        }
      }
    }
    if (bestTour < 0)
      return std::nullopt;
    Keep(tours, a);
    Keep(tours, bestTour);
    Tour& source = tours[static_cast<std::size_t>(a)];
    Tour& target = tours[static_cast<std::size_t>(bestTour)];
    Remove(source, order);
    Add(target, order);
    tourOf_[static_cast<std::size_t>(order)] = bestTour;
    if (bestSwap >= 0) {
      Remove(target, bestSwap);
      Add(source, bestSwap);
      tourOf_[static_cast<std::size_t>(bestSwap)] = a;
    }
    source.price = bestFrom;
    target.price = bestTo;
    return std::make_pair(a, bestTour);
  }

  // Moves and swaps from the orders of `tours` listed, and again from the orders of every tour a
  // move changes, until none lowers the total.
  void LocalSearch(std::vector<Tour>& tours, const std::vector<int>& from) {
    std::vector<int> queue;
    std::vector<char> queued(in_.alone.size(), 0);
    const auto enqueue = [&](int t) {
      for (const int o : tours[static_cast<std::size_t>(t)].orders) {
        if (!queued[static_cast<std::size_t>(o)]) {
          queued[static_cast<std::size_t>(o)] = 1;
          queue.push_back(o);
        }
      }
    };
    for (const int t : from)
      enqueue(t);
    // The orders in day order, each round, as a dispatcher would go through them.
    while (!queue.empty() && !Exhausted()) {
      std::sort(queue.begin(), queue.end());
      std::vector<int> round;
      round.swap(queue);
      for (const int o : round) {
        queued[static_cast<std::size_t>(o)] = 0;
        if (Exhausted())
          break;
        if (const auto changed = Improve(tours, o)) {
          enqueue(changed->first);
          enqueue(changed->second);
        }
      }
    }
  }

  std::vector<int> AllTours(const std::vector<Tour>& tours) const {
    std::vector<int> all(tours.size());
    for (std::size_t t = 0; t < tours.size(); ++t)
      all[t] = static_cast<int>(t);
    return all;
  }

  std::uint64_t Next() {
    // xorshift64*: the same sequence on every machine.
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    return random_ * 0x2545F4914F6CDD1DULL;
  }

  // Takes a few orders out of the tours around a random one (its own tour and those sharing the
  // most positions and aisles with it) and puts each back where it adds the least, the orders of
  // most positions first, or into a tour of its own where none has room.
  void RuinAndRecreate(std::vector<Tour>& tours, const std::vector<int>& free) {
    const int centre = free[Next() % free.size()];
    std::vector<int> pool =
        tours[static_cast<std::size_t>(tourOf_[static_cast<std::size_t>(centre)])].orders;
    for (const int t :
         Candidates(tours, centre, tourOf_[static_cast<std::size_t>(centre)], kRuinTours)) {
      const std::vector<int>& orders = tours[static_cast<std::size_t>(t)].orders;
      pool.insert(pool.end(), orders.begin(), orders.end());
    }
    const std::size_t most = std::clamp<std::size_t>(free.size() / 10, 2, kMostRuined);
    const std::size_t count = std::min(pool.size(), 2 + Next() % (most - 1));
    std::vector<int> taken{centre};
    for (std::size_t tries = 0; taken.size() < count && tries < 8 * count; ++tries) {
      const int o = pool[Next() % pool.size()];
      if (std::find(taken.begin(), taken.end(), o) == taken.end())
        taken.push_back(o);
    }
    for (const int o : taken) {
      const int t = tourOf_[static_cast<std::size_t>(o)];
      Keep(tours, t);
      Tour& tour = tours[static_cast<std::size_t>(t)];
      Remove(tour, o);
      tour.price = Evaluate(Keys(tour));
    }
    std::stable_sort(taken.begin(), taken.end(),
                     [this](int x, int y) { return Positions(x).size() > Positions(y).size(); });
    for (const int o : taken) {
      long double bestAdded = std::numeric_limits<long double>::infinity();
      int best = -1;
      Price bestPrice;
      for (const int t : Candidates(tours, o, -1, kMoveCandidates)) {
        const Price grown = Evaluate(With(tours[static_cast<std::size_t>(t)], o));
        Record(tours[static_cast<std::size_t>(t)], -1, o, grown);
        const long double added = grown.effort - tours[static_cast<std::size_t>(t)].price.effort;
        if (grown.fits && added < bestAdded) {
          bestAdded = added;
          best = t;
          bestPrice = grown;
        }
      }
      if (best < 0) {
        NewTour(tours, o);
        continue;
      }
      Keep(tours, best);
      Add(tours[static_cast<std::size_t>(best)], o);
      tours[static_cast<std::size_t>(best)].price = bestPrice;
      tourOf_[static_cast<std::size_t>(o)] = best;
    }
  }

  static void Drop(std::vector<Tour>& tours) {
    tours.erase(std::remove_if(tours.begin(), tours.end(),
                               [](const Tour& tour) { return tour.orders.empty(); }),
                tours.end());
  }

  static TourSplit SplitOf(std::vector<Tour> tours) {
    Drop(tours);
    TourSplit split;
    for (Tour& tour : tours) {
      std::sort(tour.orders.begin(), tour.orders.end());
      split.push_back(tour.orders);
    }
    // Tours in the order of their first order, as a dispatcher reads them.
    std::sort(split.begin(), split.end());
    return split;
  }

  std::vector<Tour> FromSplit(const TourSplit& split) {
    std::vector<Tour> tours;
    for (const std::vector<int>& orders : split) {
      Tour tour;
      for (const int o : orders)
        Add(tour, o);
      tour.price = Evaluate(Keys(tour));
      tours.push_back(std::move(tour));
    }
    return tours;
  }

  std::vector<Tour> Seed() {
    std::vector<Tour> tours = FirstComeSeed();
    std::vector<Tour> similar = SimilaritySeed();
    if (Total(similar) < Total(tours))
      tours = std::move(similar);
    return tours;
  }

  SearchedSplit Run() {
    std::vector<Tour> tours = Seed();
    Index(tours);
    BeginTrial(tours);
    LocalSearch(tours, AllTours(tours));
    Drop(tours);
    Index(tours);
    std::vector<int> free;
    for (std::size_t o = 0; o < in_.alone.size(); ++o) {
      if (!in_.alone[o])
        free.push_back(static_cast<int>(o));
    }
    long double total = Total(tours);
    std::vector<Tour> best = tours;
    long double bestTotal = total;
    // A trial a little worse is taken too, by a margin that shrinks to nothing as the work runs
    // out, so that the search leaves a local optimum; the best split seen is the result.
    const long double margin =
        kWorseShare * total / static_cast<long double>(std::max<std::size_t>(tours.size(), 1));
    const long long workFrom = work_;
    // With fewer than two orders to move there is nothing to recreate.
    while (free.size() >= 2 && !Exhausted()) {
      ++work_;  // each round counts, whatever it prices
      BeginTrial(tours);
      RuinAndRecreate(tours, free);
      std::vector<int> touched;
      for (const auto& kept : keptTours_)
        touched.push_back(kept.first);
      for (std::size_t t = toursBefore_; t < tours.size(); ++t)
        touched.push_back(static_cast<int>(t));
      LocalSearch(tours, touched);
      const long double gain = TrialGain(tours);
      const long double left =
          in_.work > workFrom
              ? std::max(0.0L, 1 - static_cast<long double>(work_ - workFrom) /
                                       static_cast<long double>(in_.work - workFrom))
              : 0.0L;
      if (gain > kGainEpsilon - margin * left) {
        total -= gain;
        const std::size_t before = tours.size();
        Drop(tours);
        if (tours.size() != before)
          Index(tours);
        if (total < bestTotal - kGainEpsilon) {
          best = tours;
          bestTotal = total;
        }
      } else {
        UndoTrial(tours);
      }
    }
    SearchedSplit result;
    result.picked = PickCheapest(best, bestTotal, free);
    result.best = SplitOf(std::move(best));
    return result;
  }

  // The tours the search priced, the best split's among them, picked anew as a whole: the
  // cheapest choice that holds every order once, where it beats the best split.
  TourSplit PickCheapest(const std::vector<Tour>& best, long double bestTotal,
                         const std::vector<int>& free) {
    if (!collect_ || stopped_)
      return {};
    std::set<std::vector<int>> inBest;
    // The best split's own tours are columns even where the estimate breaks a cap, as it may
    // for an order that fits alone on its exact price: the best split is always a choice.
    for (const Tour& tour : best) {
      if (tour.orders.empty())
        continue;
      std::vector<int> orders = tour.orders;
      std::sort(orders.begin(), orders.end());
      columns_.insert_or_assign(orders, tour.price.effort);
      inBest.insert(std::move(orders));
    }
    std::vector<PricedColumn> columns;
    columns.reserve(columns_.size());
    for (auto& [orders, effort] : columns_)
      columns.push_back({orders, effort, inBest.count(orders) > 0});
    columns_.clear();
    const auto picked =
        CheapestPartition(columns, free, std::max(1LL, in_.work / kWorkPerPickStep));
    if (!picked)
      return {};
    std::vector<Tour> tours = FromSplit(*picked);
    if (!(Total(tours) < bestTotal - kGainEpsilon))
      return {};
    return SplitOf(std::move(tours));
  }

  TourSplit RunFirstCome() { return SplitOf(FirstComeSeed()); }

 private:
  const TourSearchInput& in_;
  std::uint64_t random_;
  long long work_ = 0;
  bool stopped_ = false;
  std::vector<unsigned> maskOf_;
  std::vector<int> tourOf_;
  std::vector<std::pair<int, Tour>> keptTours_;  // as they were when the trial began
  std::vector<char> kept_;
  std::size_t toursBefore_ = 0;
  bool collect_ = false;
  std::map<std::vector<int>, long double> columns_;  // the tours priced that fit, and their effort
};

}  // namespace

TourSplit FirstComeFirstServed(const TourSearchInput& input) {
  TourSearchInput unlimited = input;
  unlimited.work = std::numeric_limits<long long>::max();
  unlimited.progress = nullptr;
  Search search(unlimited);
  return search.RunFirstCome();
}

SearchedSplit SearchTourSplit(const TourSearchInput& input) {
  Search search(input);
  return search.Run();
}

}  // namespace trasor
