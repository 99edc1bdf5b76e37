#include "tours/TourPricing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

#include "planner/TPlanner.h"
#include "shortest/ShortestRoute.h"
#include "shortest/ShortestRouteFinder.h"

namespace trasor {

namespace {

// Metres of rounding error that two sums of the same legs in another order stay well within.
constexpr float kRoundingMargin = 0.01f;
// Beyond this many positions the proof settles a round trip sooner than the exact solver, whose
// work doubles with every position (about 1,7 ms against 5,9 ms at 16 positions); both give the
// least length.
constexpr int kProofBeyondPositions = 13;

// The positions a round trip serves, in walking order, start excluded.
std::vector<std::string> ServedInWalkingOrder(const ShortestPath& trip) {
  std::vector<std::string> served;
  for (std::size_t i = 1; i < trip.stops.size(); ++i) {
    if (trip.stops[i].batchPosition)
      served.push_back(trip.stops[i].pozice);
  }
  return served;
}

}  // namespace

TSeznamd TourBatch(const DayOrders& day, const std::vector<int>& orders) {
  TSeznamd batch;
  for (const int index : LinesOfOrders(day, orders)) {
    const TData& line = day.lines[static_cast<std::size_t>(index)];
    batch.AddData(line.Objednavka, line.Adresa, line.Pnc, line.Popis, line.Kusu, line.Poradi,
                  line.Test);
  }
  return batch;
}

PricedTour PriceTour(const DayOrders& day, const std::vector<int>& orders,
                     const EffortParams& params, int shortestEffort, const ProgressHook& progress) {
  PricedTour tour;
  tour.orders = orders;
  std::sort(tour.orders.begin(), tour.orders.end());
  TPlanner planner;
  planner.BatchLines() = TourBatch(day, tour.orders);
  tour.lines = planner.BatchLines().Count();
  for (const int order : tour.orders)
    tour.pieces += day.orders[static_cast<std::size_t>(order)].pieces;
  tour.positions = static_cast<int>(DistinctPositions(planner.BatchLines()).size());
  const ShortestRoutes routes = planner.ComputeShortestRoundTrip(params, progress, shortestEffort);
  const ShortestPath& trip = routes.roundTrip;
  tour.lengthM = trip.lengthM;
  tour.lowerBoundM = trip.lowerBoundM;
  tour.gapPct = trip.gapPct;
  tour.exact = trip.exact;
  tour.stoppedEarly = trip.stoppedEarly;
  tour.effortMin = TourEffort::Of(params).Minutes(trip.lengthM, tour.positions);
  tour.route = ServedInWalkingOrder(trip);
  tour.notOnRoute = routes.notOnRoute;
  return tour;
}

std::optional<PricedTour> PriceTourByProof(const DayOrders& day, const std::vector<int>& orders,
                                           const EffortParams& params, int shortestEffort,
                                           const ProgressHook& progress) {
  PricedTour tour;
  tour.orders = orders;
  std::sort(tour.orders.begin(), tour.orders.end());
  const TPlanner planner;
  const TSeznamd batch = TourBatch(day, tour.orders);
  const std::vector<std::string> positions = DistinctPositions(batch);
  // No kicks and no planned route to start from: the proof finds the least length from the
  // layout's own starts, and what it leaves open is priced in full.
  ShortestSearchSettings settings;
  settings.progress = &progress;
  settings.effort = shortestEffort;
  settings.openPath = false;
  settings.kicksBeforeProof = 0;
  settings.exactLimit = kProofBeyondPositions;
  const ShortestRoutes routes = FindShortestRoutes(planner.Map(), positions, {}, settings);
  const ShortestPath& trip = routes.roundTrip;
  // Two shortest routes are equally long to the engine, but their legs summed in single
  // precision may differ in the last bits: a sum that close to half a metre might round the other
  // way along the route the full search would show.
  const float fraction = trip.lengthExactM - std::floor(trip.lengthExactM);
  const bool nearHalf = std::fabs(fraction - 0.5f) < kRoundingMargin;
  if (!trip.exact || trip.stoppedEarly || nearHalf)
    return std::nullopt;
  tour.lines = batch.Count();
  for (const int order : tour.orders)
    tour.pieces += day.orders[static_cast<std::size_t>(order)].pieces;
  tour.positions = static_cast<int>(positions.size());
  tour.lengthM = trip.lengthM;
  tour.lowerBoundM = trip.lowerBoundM;
  tour.gapPct = trip.gapPct;
  tour.exact = true;
  tour.effortMin = TourEffort::Of(params).Minutes(trip.lengthM, tour.positions);
  tour.route = ServedInWalkingOrder(trip);
  tour.notOnRoute = routes.notOnRoute;
  return tour;
}

PricedTour PriceTourProofFirst(const DayOrders& day, const std::vector<int>& orders,
                               const EffortParams& params, int shortestEffort,
                               const ProgressHook& progress) {
  std::optional<PricedTour> proven =
      PriceTourByProof(day, orders, params, shortestEffort, progress);
  return proven ? std::move(*proven) : PriceTour(day, orders, params, shortestEffort, progress);
}

std::vector<PricedTour> PriceTours(const DayOrders& day, const std::vector<std::vector<int>>& tours,
                                   const EffortParams& params, int shortestEffort, int jobs,
                                   const ProgressHook& progress, bool proofFirst) {
  std::vector<PricedTour> priced(tours.size());
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min<std::size_t>(
      jobs > 0 ? static_cast<std::size_t>(jobs) : cores, std::max<std::size_t>(tours.size(), 1));
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    for (;;) {
      const std::size_t i = next.fetch_add(1);
      if (i >= tours.size())
        return;
      try {
        // Each tour's own search hears the stop flag; its reports would jump between tours.
        ProgressHook quiet;
        quiet.stop = progress.stop;
        priced[i] = proofFirst ? PriceTourProofFirst(day, tours[i], params, shortestEffort, quiet)
                               : PriceTour(day, tours[i], params, shortestEffort, quiet);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure)
          failure = std::current_exception();
        next = tours.size();
        return;
      }
      const std::size_t finished = done.fetch_add(1) + 1;
      progress.Report({static_cast<double>(finished) / static_cast<double>(tours.size()), {}});
    }
  };
  if (threads <= 1) {
    work();
  } else {
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < threads; ++t)
      pool.emplace_back(work);
    for (std::thread& thread : pool)
      thread.join();
  }
  if (failure)
    std::rethrow_exception(failure);
  return priced;
}

}  // namespace trasor
