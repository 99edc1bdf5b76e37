#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "planner/TPlanner.h"
#include "shortest/ShortestRoute.h"
#include "shortest/ShortestRouteFinder.h"
#include "shortest/ShortestTestSupport.h"
#include "shortest/TourProof.h"

namespace trasor {
namespace {

using testing::PlanWithTheRouteCommand;
using testing::RandomBatch;
using testing::ShortestTestMap;

#ifdef TRASOR_SANITIZED
constexpr int kSmallBatches = 24;
constexpr int kLargeBatches = 3;
constexpr int kManyPositions = 200;
#else
constexpr int kSmallBatches = 240;
constexpr int kLargeBatches = 24;
constexpr int kManyPositions = 700;  // beyond the size that tries every start
#endif

void ExpectNoLongerThanPlanned(const ShortestRoutes& routes, const std::string& seed) {
  // Within a metre for the rounding of the sums.
  EXPECT_LE(routes.open.lengthExactM, routes.plannedOpenM + 1.0f) << seed;
  EXPECT_LE(routes.roundTrip.lengthExactM, routes.plannedRoundTripM + 1.0f) << seed;
  EXPECT_LE(routes.plannedOpenM, routes.plannedRoundTripM) << seed;
}

// Small batches: the exact routes are no longer than the planned route in either sense, and the
// local search alone finds them on 8 to 13 positions.
TEST(ShortestRouteProperty, SmallBatches) {
  const TSeznamm map = ShortestTestMap();
  for (int seed = 1; seed <= kSmallBatches; ++seed) {
    const int size = 5 + seed % 9;
    const std::string name =
        "seed " + std::to_string(seed) + ", " + std::to_string(size) + " positions";
    const std::vector<std::string> batch = RandomBatch(static_cast<std::uint64_t>(seed), size);
    const PlannedRoute planned = PlanWithTheRouteCommand(batch);
    const ShortestRoutes exact = FindShortestRoutes(map, batch, planned);
    ASSERT_TRUE(exact.open.exact) << name;
    ExpectNoLongerThanPlanned(exact, name);
    if (size < 8)
      continue;
    ShortestSearchSettings searchOnly;
    searchOnly.exactLimit = 0;
    searchOnly.prove = false;
    const ShortestRoutes searched = FindShortestRoutes(map, batch, planned, searchOnly);
    EXPECT_FALSE(searched.open.exact) << name;
    EXPECT_NEAR(searched.open.lengthExactM, exact.open.lengthExactM, 1e-3) << name;
    EXPECT_NEAR(searched.roundTrip.lengthExactM, exact.roundTrip.lengthExactM, 1e-3) << name;
  }
}

// What a searched route proves: a bound no longer than the route itself and the gap it gives,
// rounded up.
void ExpectAProvenGap(const ShortestPath& path, const std::string& name) {
  ASSERT_TRUE(path.lowerBoundM.has_value()) << name;
  ASSERT_TRUE(path.gapPct.has_value()) << name;
  EXPECT_GT(*path.lowerBoundM, 0) << name;
  EXPECT_LE(*path.lowerBoundM, path.lengthExactM) << name;
  EXPECT_GE(*path.gapPct, (path.lengthExactM / *path.lowerBoundM - 1) * 100 - 1e-4) << name;
  EXPECT_LT(*path.gapPct, (path.lengthExactM / *path.lowerBoundM - 1) * 100 + 1e-3) << name;
}

// Larger batches, routed by the local search and proven where the proof gets that far: never
// longer than the planned route, every route with its proven gap, the round trip's bound at
// least the open path's (no round trip is shorter than the open path through the same
// positions), and a proven route no longer than the search's own.
TEST(ShortestRouteProperty, LargeBatches) {
  const TSeznamm map = ShortestTestMap();
  for (int seed = 1; seed <= kLargeBatches; ++seed) {
    const int size = 20 + (seed * 37) % 81;
    const std::string name =
        "seed " + std::to_string(seed) + ", " + std::to_string(size) + " positions";
    const std::vector<std::string> batch =
        RandomBatch(static_cast<std::uint64_t>(5000 + seed), size);
    const PlannedRoute planned = PlanWithTheRouteCommand(batch);
    const ShortestRoutes routes = FindShortestRoutes(map, batch, planned);
    ExpectNoLongerThanPlanned(routes, name);
    ExpectAProvenGap(routes.open, name);
    ExpectAProvenGap(routes.roundTrip, name);
    EXPECT_GE(*routes.roundTrip.lowerBoundM, *routes.open.lowerBoundM) << name;
    ShortestSearchSettings searchOnly;
    searchOnly.prove = false;
    const ShortestRoutes searched = FindShortestRoutes(map, batch, planned, searchOnly);
    EXPECT_FALSE(searched.open.exact || searched.roundTrip.exact) << name;
    EXPECT_LE(routes.open.lengthExactM, searched.open.lengthExactM + 1e-3f) << name;
    EXPECT_LE(routes.roundTrip.lengthExactM, searched.roundTrip.lengthExactM + 1e-3f) << name;
    EXPECT_LE(*searched.roundTrip.lowerBoundM, routes.roundTrip.lengthExactM + 1e-3f) << name;
    EXPECT_LE(*searched.open.lowerBoundM, routes.open.lengthExactM + 1e-3f) << name;
  }
}

// Beyond the proof's reach the bounds come from the sparse trees: still every route with its
// proven gap, and the round trip's bound never below the open path's (on the batch of 2,000 the
// round trip's own trees alone prove less than the open path's).
TEST(ShortestRouteProperty, BatchesBeyondTheProof) {
  const TSeznamm map = ShortestTestMap();
  for (const int size : {kProofStopLimit + 20, 2000}) {
    const std::string name = std::to_string(size) + " positions";
    const std::vector<std::string> batch =
        RandomBatch(static_cast<std::uint64_t>(6100 + size), size, 9);
    const ShortestRoutes routes = FindShortestRoutes(map, batch, {});
    EXPECT_FALSE(routes.open.exact || routes.roundTrip.exact) << name;
    ExpectAProvenGap(routes.open, name);
    ExpectAProvenGap(routes.roundTrip, name);
    EXPECT_GE(*routes.roundTrip.lowerBoundM, *routes.open.lowerBoundM) << name;
  }
}

std::vector<std::string> PlacesOf(const ShortestPath& path) {
  std::vector<std::string> places;
  for (const ShortestStop& stop : path.stops)
    places.push_back(stop.pozice);
  return places;
}

void ExpectTheSameRoutes(const ShortestRoutes& a, const ShortestRoutes& b) {
  EXPECT_EQ(PlacesOf(a.open), PlacesOf(b.open));
  EXPECT_EQ(PlacesOf(a.roundTrip), PlacesOf(b.roundTrip));
  EXPECT_EQ(a.open.lengthExactM, b.open.lengthExactM);
  EXPECT_EQ(a.roundTrip.lengthExactM, b.roundTrip.lengthExactM);
  EXPECT_EQ(a.open.lowerBoundM, b.open.lowerBoundM);
  EXPECT_EQ(a.roundTrip.gapPct, b.roundTrip.gapPct);
}

// The same batch always gives the same routes: twice in a row, whatever the order of its lines,
// and with a progress hook that hears every report but never asks for a stop - the work is
// counted, not timed. The reports only ever move forwards.
TEST(ShortestRouteProperty, SameBatchSameAnswer) {
  const TSeznamm map = ShortestTestMap();
  for (const int size : {40, kManyPositions}) {
    std::vector<std::string> batch = RandomBatch(static_cast<std::uint64_t>(77 + size), size);
    const ShortestRoutes first = FindShortestRoutes(map, batch, {});
    ExpectTheSameRoutes(first, FindShortestRoutes(map, batch, {}));
    std::atomic<bool> stop{false};
    int reports = 0;
    double lastFraction = 0;
    bool forwards = true;
    const ProgressHook listening{[&](const ProgressReport& report) {
                                   ++reports;
                                   forwards = forwards && report.fraction >= lastFraction &&
                                              report.fraction <= 1;
                                   lastFraction = report.fraction;
                                 },
                                 &stop};
    ShortestSearchSettings heard;
    heard.progress = &listening;
    ExpectTheSameRoutes(first, FindShortestRoutes(map, batch, {}, heard));
    EXPECT_GT(reports, 0);
    EXPECT_TRUE(forwards) << "the progress went back or past the end";
    std::reverse(batch.begin(), batch.end());
    ExpectTheSameRoutes(first, FindShortestRoutes(map, batch, {}));
  }
}

// Four in five positions in one aisle, the rest anywhere: the kind whose bounds were weakest.
std::vector<std::string> OneAisleHeavyBatch(std::uint64_t seed, int size, int aisle) {
  std::vector<std::string> batch = testing::OneAisleBatch(seed, size * 4 / 5, aisle, 1, 9);
  for (const std::string& pozice : RandomBatch(seed + 1, size)) {
    if (static_cast<int>(batch.size()) == size)
      break;
    if (std::find(batch.begin(), batch.end(), pozice) == batch.end())
      batch.push_back(pozice);
  }
  return batch;
}

// Both routes with their proven gaps, their bounds below every route that twice the work finds,
// the round trip's at least the open path's. Gives the routes of the default work.
ShortestRoutes ExpectBoundsBelowTwiceTheWork(const TSeznamm& map,
                                             const std::vector<std::string>& batch,
                                             const std::string& name) {
  const ShortestRoutes routes = FindShortestRoutes(map, batch, {});
  ShortestSearchSettings longer;
  longer.effort = 2;
  const ShortestRoutes thorough = FindShortestRoutes(map, batch, {}, longer);
  const float open = std::min(routes.open.lengthExactM, thorough.open.lengthExactM);
  const float round = std::min(routes.roundTrip.lengthExactM, thorough.roundTrip.lengthExactM);
  for (const ShortestRoutes* bounded : {&routes, &thorough}) {
    ExpectAProvenGap(bounded->open, name);
    ExpectAProvenGap(bounded->roundTrip, name);
    EXPECT_LE(*bounded->open.lowerBoundM, open + 1e-3f) << name;
    EXPECT_LE(*bounded->roundTrip.lowerBoundM, round + 1e-3f) << name;
    EXPECT_GE(*bounded->roundTrip.lowerBoundM, *bounded->open.lowerBoundM) << name;
  }
  return routes;
}

// Just beyond the proof's reach the directed LP bounds both routes: its bounds stay below every
// route that twice the work finds, the round trip's at least the open path's, and close to the
// routes (the sparse trees alone claimed up to 0.9 % for these open paths, 2.1 % for the round
// trips). Another thread, heard as it goes, gives the same answer, its progress only forwards.
TEST(ShortestRouteProperty, BatchesWithinTheLinearProgramsReach) {
  const TSeznamm map = ShortestTestMap();
  const std::vector<std::pair<std::string, std::vector<std::string>>> batches{
      {"uniform", RandomBatch(6300, 250, 9)}, {"one aisle", OneAisleHeavyBatch(6301, 250, 3)}};
  for (const auto& named : batches) {
    const std::string& name = named.first;
    const std::vector<std::string>& batch = named.second;
    const ShortestRoutes routes = ExpectBoundsBelowTwiceTheWork(map, batch, name);
    EXPECT_LE(*routes.open.gapPct, 0.6f) << name;
    EXPECT_LE(*routes.roundTrip.gapPct, 1.0f) << name;
    std::atomic<bool> stop{false};
    double lastFraction = 0;
    bool forwards = true;
    const ProgressHook listening{[&](const ProgressReport& report) {
                                   forwards = forwards && report.fraction >= lastFraction &&
                                              report.fraction <= 1;
                                   lastFraction = report.fraction;
                                 },
                                 &stop};
    ShortestSearchSettings heard;
    heard.progress = &listening;
    ShortestRoutes elsewhere;
    std::thread([&] { elsewhere = FindShortestRoutes(map, batch, {}, heard); }).join();
    ExpectTheSameRoutes(routes, elsewhere);
    EXPECT_TRUE(forwards) << name << ": the progress went back or past the end";
    EXPECT_GE(lastFraction, 0.95) << name;
  }
}

// From 401 to 500 positions a capped root of the LP bounds both routes: its bounds stay below
// every route that twice the work finds and lift those of the trees alone (without the proof), the
// claimed gaps with them (on these batches the round trip's 2.82 % -> 1.24 % in one aisle, 1.62 %
// -> 1.39 % uniform).
TEST(ShortestRouteProperty, TheCappedLinearProgramLiftsTheTreesBounds) {
  const TSeznamm map = ShortestTestMap();
  std::vector<std::pair<std::string, std::vector<std::string>>> batches{
      {"one aisle", OneAisleHeavyBatch(6450, 450, 4)}};
#ifndef TRASOR_SANITIZED
  batches.emplace_back("uniform", RandomBatch(6451, 480));
#endif
  ShortestSearchSettings treesAlone;
  treesAlone.prove = false;
  for (const auto& [name, batch] : batches) {
    const ShortestRoutes routes = ExpectBoundsBelowTwiceTheWork(map, batch, name);
    const ShortestRoutes trees = FindShortestRoutes(map, batch, {}, treesAlone);
    for (const auto& [lp, tree] :
         {std::pair{&routes.open, &trees.open}, std::pair{&routes.roundTrip, &trees.roundTrip}}) {
      EXPECT_GT(*lp->lowerBoundM, *tree->lowerBoundM) << name;
      EXPECT_LT(*lp->gapPct, *tree->gapPct) << name;
    }
  }
}

// Far beyond the proof the sparse trees bound the routes: below every route that twice the work
// finds, the round trip's bound at least the open path's, on lists longer than the search's up to
// 2,000 positions and on the search's own beyond.
TEST(ShortestRouteProperty, SparseBoundsOfLargeBatchesStayBelowLongerSearches) {
  const TSeznamm map = ShortestTestMap();
  std::vector<std::pair<std::string, std::vector<std::string>>> batches{
      {"1,000 in one aisle", OneAisleHeavyBatch(6400, 1000, 5)}};
#ifndef TRASOR_SANITIZED
  batches.emplace_back("3,000", RandomBatch(6401, 3000));
#endif
  for (const auto& named : batches)
    ExpectBoundsBelowTwiceTheWork(map, named.second, named.first);
}

// A stop asked for once the searches are done and the bounds' trees too, as the LP begins: the
// routes are whole, their bounds sound, and the result says it was stopped.
TEST(ShortestRouteProperty, AStopDuringTheLinearProgramKeepsSoundBounds) {
  const TSeznamm map = ShortestTestMap();
  const std::vector<std::string> batch = RandomBatch(6300, 250, 9);
  std::atomic<bool> stop{false};
  const ProgressHook stopping{[&](const ProgressReport& report) {
                                if (report.fraction >= 0.9)
                                  stop = true;
                              },
                              &stop};
  ShortestSearchSettings settings;
  settings.progress = &stopping;
  const ShortestRoutes routes = FindShortestRoutes(map, batch, {}, settings);
  EXPECT_TRUE(routes.roundTrip.stoppedEarly && routes.open.stoppedEarly);
  for (const ShortestPath* path : {&routes.open, &routes.roundTrip}) {
    EXPECT_EQ(std::count_if(path->stops.begin(), path->stops.end(),
                            [](const ShortestStop& s) { return s.batchPosition; }),
              static_cast<std::ptrdiff_t>(batch.size()));
    ExpectAProvenGap(*path, "stopped");
  }
  EXPECT_GE(*routes.roundTrip.lowerBoundM, *routes.open.lowerBoundM);
}

// More work never gives a longer route. With more kicks the starts' race may go to another start,
// whose valley can be longer than the default's: on these seeded batches of 450 positions effort
// 2 once gave open paths of 2,006 against 2,001 m and round trips of 2,017 against 2,010 m.
TEST(ShortestRouteProperty, MoreEffortNeverGivesALongerRoute) {
  const TSeznamm map = ShortestTestMap();
  ShortestSearchSettings twice;
  twice.effort = 2;
#ifdef TRASOR_SANITIZED
  const std::vector<std::uint64_t> seeds{4};
#else
  const std::vector<std::uint64_t> seeds{2, 4, 5};
#endif
  for (const std::uint64_t b : seeds) {
    const std::vector<std::string> batch = RandomBatch(20260101ULL * 11 + 450 * 100 + b, 450);
    const PlannedRoute planned = PlanWithTheRouteCommand(batch);
    const ShortestRoutes byDefault = FindShortestRoutes(map, batch, planned);
    const ShortestRoutes more = FindShortestRoutes(map, batch, planned, twice);
    EXPECT_LE(more.open.lengthExactM, byDefault.open.lengthExactM) << "batch " << b;
    EXPECT_LE(more.roundTrip.lengthExactM, byDefault.roundTrip.lengthExactM) << "batch " << b;
  }
}

// Effort 0 is the construction and its local optimum, with a bound; any effort gives whole routes.
TEST(ShortestRouteProperty, EveryEffortGivesWholeRoutesWithAGap) {
  const TSeznamm map = ShortestTestMap();
  const std::vector<std::string> batch = RandomBatch(31, 120);
  for (const int effort : {0, 1, 3}) {
    ShortestSearchSettings settings;
    settings.effort = effort;
    const ShortestRoutes routes = FindShortestRoutes(map, batch, {}, settings);
    const std::string name = "effort " + std::to_string(effort);
    std::vector<std::string> served;
    for (const ShortestStop& stop : routes.roundTrip.stops) {
      if (stop.batchPosition)
        served.push_back(stop.pozice);
    }
    std::sort(served.begin(), served.end());
    std::vector<std::string> expected = batch;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(served, expected) << name;
    ExpectAProvenGap(routes.open, name);
    ExpectAProvenGap(routes.roundTrip, name);
  }
}

}  // namespace
}  // namespace trasor
