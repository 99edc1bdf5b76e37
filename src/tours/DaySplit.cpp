#include "tours/DaySplit.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <set>

#include "data/Errors.h"
#include "planner/TPlanner.h"
#include "tours/ExactMoves.h"
#include "tours/RoundTripEstimate.h"
#include "tours/TourSearch.h"

namespace trasor {

namespace {

// Route estimates per order at effort 1, and a floor for small days.
constexpr long long kWorkPerOrder = 150;
constexpr long long kLeastWork = 40000;
// Shares of the progress: the tours of one order, the search, the final pricing.
constexpr double kAloneShare = 0.2;
constexpr double kSearchShare = 0.5;

void RequirePositive(const TourCaps& caps) {
  if (!caps.Any())
    throw TrasorError(kNoTourCap);
  if ((caps.minutes && !(*caps.minutes > 0)) || (caps.positions && *caps.positions <= 0) ||
      (caps.pallets && *caps.pallets <= 0))
    throw TrasorError("Limit trasy musí být kladné číslo.");
}

std::uint64_t DaySeed(const DayOrders& day) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const DayOrder& order : day.orders) {
    for (const char c : order.number + "\n") {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001B3ULL;
    }
  }
  return hash;
}

// A progress hook that maps its work's 0..1 into a share of the whole.
ProgressHook Share(const ProgressHook* whole, double from, double span) {
  ProgressHook part;
  if (whole == nullptr)
    return part;
  part.stop = whole->stop;
  if (whole->report) {
    part.report = [whole, from, span](const ProgressReport& report) {
      whole->Report({from + span * report.fraction, {}});
    };
  }
  return part;
}

// Progress reports of the engine a trial's pricing may hear before it gives up: the engine
// reports about every 30 ms of counted work, and the proof of nearly every tour ends before its
// second report.
constexpr int kTrialReports = 2;

// Exact prices, each tour priced once over the whole run, proof first: the baselines and the
// result share the tours they have in common (the tours of one order, above all).
class PriceBook {
 public:
  PriceBook(const DayOrders& day, const EffortParams& params, const DaySplitSettings& settings)
      : day_(day), params_(params), settings_(settings) {}

  // The tour's price where the proof gives it, priced alone; nullopt where only the full search
  // would.
  std::optional<PricedTour> Proven(const std::vector<int>& tour, const ProgressHook& progress) {
    const auto found = known_.find(tour);
    if (found != known_.end())
      return found->second;
    if (open_.count(tour) > 0)
      return std::nullopt;
    // A trial gives up a proof that runs long, which few tours' proofs do: the engine reports
    // its progress by counted work, so giving up at a report keeps the split the same on every
    // machine. A proof given up is a tour left open.
    std::atomic<bool> giveUp{false};
    int reports = 0;
    ProgressHook trial;
    trial.stop = &giveUp;
    trial.report = [&](const ProgressReport&) {
      if (++reports > kTrialReports || progress.StopRequested())
        giveUp = true;
    };
    std::optional<PricedTour> priced =
        PriceTourByProof(day_, tour, params_, settings_.shortestEffort, trial);
    if (priced)
      known_.emplace(tour, *priced);
    else
      open_.insert(tour);
    return priced;
  }

  std::vector<PricedTour> Price(const TourSplit& split, const ProgressHook& progress) {
    TourSplit missing;
    for (const std::vector<int>& tour : split) {
      if (known_.count(tour) == 0 &&
          std::find(missing.begin(), missing.end(), tour) == missing.end())
        missing.push_back(tour);
    }
    std::vector<PricedTour> priced = PriceTours(day_, missing, params_, settings_.shortestEffort,
                                                settings_.jobs, progress, true);
    for (std::size_t i = 0; i < missing.size(); ++i)
      known_.emplace(missing[i], std::move(priced[i]));
    std::vector<PricedTour> result;
    result.reserve(split.size());
    for (const std::vector<int>& tour : split)
      result.push_back(known_.at(tour));
    return result;
  }

 private:
  const DayOrders& day_;
  const EffortParams& params_;
  const DaySplitSettings& settings_;
  std::map<std::vector<int>, PricedTour> known_;
  std::set<std::vector<int>> open_;  // tours the proof leaves open
};

TourMeasures MeasuresOf(const PricedTour& tour, float q) {
  return {tour.effortMin, tour.positions, q};
}

long double Total(const std::vector<PricedTour>& tours) {
  long double total = 0;
  for (const PricedTour& tour : tours)
    total += tour.effortMin;
  return total;
}

// The exact price can come out above the estimate only where the engine's search, past the
// sizes it proves, finds a longer round trip than the estimate's walk. Such a tour gives up its
// last orders one by one until it fits; they form tours of their own first come, first served.
std::vector<PricedTour> PricedWithinCaps(TourSplit split, PriceBook& book,
                                         const TourSearchInput& input,
                                         const std::vector<char>& alone,
                                         const ProgressHook& progress) {
  for (;;) {
    std::vector<PricedTour> priced = book.Price(split, progress);
    std::vector<int> spilled;
    TourSplit kept;
    for (std::size_t t = 0; t < split.size(); ++t) {
      const bool single = split[t].size() == 1;
      if (single || !BrokenCap(input.caps, MeasuresOf(priced[t], input.effort.q))) {
        kept.push_back(split[t]);
        continue;
      }
      std::vector<int> shorter = split[t];
      spilled.push_back(shorter.back());
      shorter.pop_back();
      kept.push_back(std::move(shorter));
    }
    if (spilled.empty())
      return priced;
    TourSearchInput rest = input;
    rest.alone.assign(alone.size(), 1);
    for (const int o : spilled)
      rest.alone[static_cast<std::size_t>(o)] = 0;
    for (std::vector<int>& tour : FirstComeFirstServed(rest))
      kept.push_back(std::move(tour));
    std::sort(kept.begin(), kept.end());
    split = std::move(kept);
  }
}

// The search ranks splits by the route estimate; where tours are small enough for the engine to
// prove its round trips, moves and swaps of orders between tours are priced exactly as well,
// which settles what the estimate cannot tell apart. Counted in exact pricings, not timed.
constexpr int kProvenPositions = 13;
constexpr long long kPolishPerOrder = 20;
constexpr long long kMostPolish = 4000;
constexpr std::size_t kMostPolishedTours = 40;

class Polisher {
 public:
  Polisher(const DayOrders& day, PriceBook& book, const TourSearchInput& input, long long budget)
      : day_(day), book_(book), input_(input), budget_(budget) {}

  TourSplit Run(TourSplit split) {
    bool improved = true;
    while (improved && budget_ > 0) {
      improved = false;
      for (std::size_t a = 0; a < split.size() && budget_ > 0; ++a) {
        for (std::size_t b = 0; b < split.size() && budget_ > 0; ++b) {
          if (a != b && TryBetween(split, a, b))
            improved = true;
        }
      }
      split.erase(std::remove_if(split.begin(), split.end(),
                                 [](const std::vector<int>& tour) { return tour.empty(); }),
                  split.end());
    }
    std::sort(split.begin(), split.end());
    return split;
  }

 private:
  bool Small(const std::vector<int>& orders) const {
    return static_cast<int>(PositionsOfOrders(day_, orders).size()) <= kProvenPositions;
  }

  // Exact minutes, or nullopt when the tour breaks a cap.
  std::optional<long double> Minutes(const std::vector<int>& orders) {
    if (orders.empty())
      return 0.0L;
    --budget_;
    const PricedTour tour = book_.Price({orders}, {}).front();
    if (BrokenCap(input_.caps, MeasuresOf(tour, input_.effort.q)))
      return std::nullopt;
    return tour.effortMin;
  }

  static std::vector<int> Changed(std::vector<int> tour, int out, int in) {
    if (out >= 0)
      tour.erase(std::find(tour.begin(), tour.end(), out));
    if (in >= 0)
      tour.push_back(in);
    std::sort(tour.begin(), tour.end());
    return tour;
  }

  bool Alone(int order) const { return input_.alone[static_cast<std::size_t>(order)] != 0; }

  bool TryBetween(TourSplit& split, std::size_t a, std::size_t b) {
    std::vector<int>& from = split[a];
    std::vector<int>& to = split[b];
    if (from.empty() || to.empty() || !Small(from) || !Small(to))
      return false;
    if ((from.size() == 1 && Alone(from.front())) || (to.size() == 1 && Alone(to.front())))
      return false;
    const std::optional<long double> before = Add(Minutes(from), Minutes(to));
    if (!before)
      return false;
    for (const int o : std::vector<int>(from)) {
      for (int other = -1; other < static_cast<int>(to.size()) && budget_ > 0; ++other) {
        const int back = other < 0 ? -1 : to[static_cast<std::size_t>(other)];
        std::vector<int> newFrom = Changed(from, o, back);
        std::vector<int> newTo = Changed(to, back, o);
        if (!Small(newTo) || !Small(newFrom))
          continue;
        const std::optional<long double> after = Add(Minutes(newFrom), Minutes(newTo));
        if (after && *after < *before - 1e-9L) {
          from = std::move(newFrom);
          to = std::move(newTo);
          return true;
        }
      }
    }
    return false;
  }

  static std::optional<long double> Add(std::optional<long double> x,
                                        std::optional<long double> y) {
    if (!x || !y)
      return std::nullopt;
    return *x + *y;
  }

  const DayOrders& day_;
  PriceBook& book_;
  const TourSearchInput& input_;
  long long budget_;
};

// Tours priced exactly for the moves of orders into the room the estimate left under the caps:
// a floor, one more per so many orders of the day, and a ceiling that keeps a large day's pricing
// the most of its time, at effort 1.
constexpr long long kLeastExactMoves = 20;
constexpr long long kOrdersPerExactMove = 4;
constexpr long long kMostExactMoves = 150;

void WithAlone(TourSplit& split, const std::vector<char>& alone) {
  for (std::size_t o = 0; o < alone.size(); ++o) {
    if (alone[o])
      split.push_back({static_cast<int>(o)});
  }
  std::sort(split.begin(), split.end());
}

// The search's split with the orders alone, polished and moved on exact prices by `times` the
// default work. `pricing` hears the pricing of the split's tours.
TourSplit Refined(TourSplit found, const std::vector<char>& alone, PriceBook& book,
                  const TourSearchInput& input, const DaySplitSettings& settings, int times,
                  const ProgressHook& pricing) {
  const DayOrders& day = *input.day;
  WithAlone(found, alone);
  const auto stopRequested = [&] {
    return settings.progress && settings.progress->StopRequested();
  };
  // Every pair of tours is looked at, so only a day of few tours is polished.
  const long long polish =
      std::min(kMostPolish, kPolishPerOrder * static_cast<long long>(day.orders.size())) * times;
  if (found.size() <= kMostPolishedTours && !stopRequested())
    found = Polisher(day, book, input, polish).Run(std::move(found));
  if (stopRequested())
    return found;
  const long long exactMoves =
      times *
      std::min(kMostExactMoves,
               kLeastExactMoves + static_cast<long long>(day.orders.size()) / kOrdersPerExactMove);
  std::vector<PricedTour> prices = book.Price(found, pricing);
  ProgressHook quiet;
  quiet.stop = settings.progress ? settings.progress->stop : nullptr;
  return MoveOrdersOnExactPrices(
      std::move(found), std::move(prices), input,
      [&](const std::vector<int>& tour) { return book.Proven(tour, quiet); }, exactMoves,
      exactMoves);
}

// The search's best split, and the pick of its priced tours where there is one, each refined:
// the estimate can rank the two other than their exact prices do, and the moves on exact prices
// can change that again, so the final pricing chooses.
std::vector<TourSplit> RefinedCandidates(const SearchedSplit& searched,
                                         const std::vector<char>& alone, PriceBook& book,
                                         const TourSearchInput& input,
                                         const DaySplitSettings& settings, int times,
                                         const ProgressHook& pricing) {
  std::vector<TourSplit> candidates;
  candidates.push_back(Refined(searched.best, alone, book, input, settings, times, pricing));
  if (!searched.picked.empty() && !(settings.progress && settings.progress->StopRequested()))
    candidates.push_back(Refined(searched.picked, alone, book, input, settings, times, pricing));
  return candidates;
}

BaselineTotal BaselineOf(const std::vector<PricedTour>& tours) {
  return {static_cast<int>(tours.size()), Total(tours)};
}

}  // namespace

DayPlan SplitDay(const DayOrders& day, const EffortParams& params,
                 const DaySplitSettings& settings) {
  RequirePositive(settings.caps);
  const TourEffort effort = TourEffort::Of(params);
  const TPlanner mapHolder;
  const RoundTripEstimate estimate(mapHolder.Map(), day.positions);
  PriceBook book(day, params, settings);

  // Every order alone: the baseline of one tour per order, and the orders that break a cap
  // even so.
  TourSplit singles;
  for (std::size_t o = 0; o < day.orders.size(); ++o)
    singles.push_back({static_cast<int>(o)});
  const std::vector<PricedTour> single =
      book.Price(singles, Share(settings.progress, 0, kAloneShare));
  std::vector<char> alone(day.orders.size(), 0);
  for (std::size_t o = 0; o < single.size(); ++o)
    alone[o] = BrokenCap(settings.caps, MeasuresOf(single[o], effort.q)) ? 1 : 0;

  TourSearchInput input;
  input.day = &day;
  input.estimate = &estimate;
  input.effort = effort;
  input.caps = settings.caps;
  input.alone = alone;
  input.seed = DaySeed(day);
  input.progress = settings.progress;
  input.progressFrom = kAloneShare;
  input.progressSpan = kSearchShare;

  const long long workPerEffort =
      std::max(kLeastWork, kWorkPerOrder * static_cast<long long>(day.orders.size()));
  const int effortTimes = std::max(settings.effort, 0);
  // The search's tours are priced first, as the result will be, in the first half of the final
  // pricing's progress; the moves on exact prices then add what few tours they try, and the
  // baseline takes the second half.
  const double pricingSpan = (1 - kAloneShare - kSearchShare) / 2;
  const ProgressHook searchPricing =
      Share(settings.progress, kAloneShare + kSearchShare, pricingSpan);
  const ProgressHook pricing =
      Share(settings.progress, kAloneShare + kSearchShare + pricingSpan, pricingSpan);
  TourSplit firstCome = FirstComeFirstServed(input);
  WithAlone(firstCome, alone);

  // More work never gives a worse split than the default: the default's search, polish and
  // moves run first as they would alone and their split stays a candidate, then the search with
  // all the work asked for runs from the seeds as well, and the exact prices choose.
  const int firstTimes = std::min(effortTimes, kDefaultToursEffort);
  const bool more = effortTimes > firstTimes;
  const double firstSpan =
      more ? kSearchShare * firstTimes / (firstTimes + effortTimes) : kSearchShare;
  input.work = firstTimes * workPerEffort;
  input.progressSpan = firstSpan;
  const SearchedSplit searched = SearchTourSplit(input);
  std::vector<TourSplit> candidates = RefinedCandidates(
      searched, alone, book, input, settings, firstTimes, more ? ProgressHook{} : searchPricing);
  if (more && !(settings.progress && settings.progress->StopRequested())) {
    TourSearchInput further = input;
    further.work = effortTimes * workPerEffort;
    further.progressFrom = kAloneShare + firstSpan;
    further.progressSpan = kSearchShare - firstSpan;
    for (TourSplit& split : RefinedCandidates(SearchTourSplit(further), alone, book, further,
                                              settings, effortTimes, searchPricing))
      candidates.push_back(std::move(split));
  }

  DayPlan plan;
  std::vector<PricedTour> firstComeTours = PricedWithinCaps(firstCome, book, input, alone, pricing);
  // The first of equals wins: the default's own split where more work ties with it.
  for (const TourSplit& candidate : candidates) {
    std::vector<PricedTour> tours = PricedWithinCaps(candidate, book, input, alone, pricing);
    if (plan.tours.empty() || Total(tours) < Total(plan.tours))
      plan.tours = std::move(tours);
  }
  plan.firstComeFirstServed = BaselineOf(firstComeTours);
  plan.onePerOrder = BaselineOf(single);
  // The search works on estimates; priced exactly, first come, first served may still come out
  // lower on some day, and the dispatcher then gets that split.
  if (Total(firstComeTours) < Total(plan.tours)) {
    TourSplit firstComeSplit;
    for (const PricedTour& tour : firstComeTours)
      firstComeSplit.push_back(tour.orders);
    plan.tours = book.Price(firstComeSplit, pricing);
  }
  for (PricedTour& tour : plan.tours) {
    if (tour.orders.size() == 1 && alone[static_cast<std::size_t>(tour.orders.front())])
      tour.overCap = BrokenCap(settings.caps, MeasuresOf(tour, effort.q));
    plan.stoppedEarly = plan.stoppedEarly || tour.stoppedEarly;
  }
  plan.stoppedEarly =
      plan.stoppedEarly || (settings.progress && settings.progress->StopRequested());
  plan.totalEffortMin = Total(plan.tours);
  return plan;
}

}  // namespace trasor
