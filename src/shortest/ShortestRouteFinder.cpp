#include "shortest/ShortestRouteFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "shortest/CentimetreFloor.h"
#include "shortest/DirectedLpBound.h"
#include "shortest/LayoutNeighbours.h"
#include "shortest/LayoutStart.h"
#include "shortest/OneTreeBound.h"
#include "shortest/RoutingGraph.h"
#include "shortest/SShapeOrder.h"
#include "shortest/StartTours.h"
#include "shortest/TourCosts.h"
#include "shortest/TourLocalSearch.h"
#include "shortest/TourProof.h"
#include "shortest/WalkCosts.h"
#include "shortest/WalkDistances.h"

namespace trasor {

namespace {

// Up to this many positions the starts are the planner's own order, the S-shape order and the
// nearest-neighbour tour, each cheap to search from. Beyond it the S-shape order and the
// aisle-by-aisle tour, which is already close on dense batches; the planner's order is then only
// priced, and searched from should it ever be shorter than the result.
constexpr int kEveryStartUpTo = 500;
// Kicks per route at effort 1: five per position, so that kicks touch every part of the route a
// few times; at least 300 on short routes, where a kick is cheap; at most 7,500, which keeps a
// whole run of 10,000 lines well under a second. Kicks are local, so a long route needs them in
// proportion: at 3,000 positions 7,500 kicks give round trips 1.0 % shorter than 2,500 and open
// paths 0.6 %, for 0.2-0.3 s more a batch (10,000 kicks: 1.1 and 0.7 %, 0.4-0.5 s).
constexpr long long kKicksPerPosition = 5;
constexpr long long kFewestKicks = 300;
constexpr long long kMostKicks = 7500;
// Beyond the LP bound's reach the starts race for at most the 750 kicks they had of 2,500: a
// wider race tells the starts apart no better and only leaves fewer kicks to the winner (6,000
// kicks with the race's share of 30 % gave longer routes at 3,000 positions than 2,500). With the
// race the same, the winner's first kicks are those of fewer kicks, so more never lengthen it.
constexpr long long kMostRaceKicks = 750;
// Batches the proof reaches get four times the kicks per position: a kick costs little there
// beside the proof, and a route the search leaves a little long is one the proof can neither
// prove nor, within its work, always better. Below 40 positions kicks are dear (every one tries
// every neighbour) and the proof is quick to find the optimum itself.
constexpr long long kKicksPerProvablePosition = 20;
constexpr long long kMoreKicksFrom = 40;
// Besides the nearest stops, the search tries the nearest stops of every other aisle: the edges
// that change the order of the aisles.
constexpr int kAcrossAisles = 2;
// At effort 0 the bound still takes a few steps: the first tree alone is a weak bound. However
// great the effort, the steps stay countable.
constexpr int kBoundStepsWithoutEffort = 20;
constexpr long long kMostBoundSteps = 1'000'000'000;
// Shares of the progress: the round trip, the open path, then their bounds.
constexpr double kRoundTripShare = 0.4;
constexpr double kOpenPathShare = 0.4;
constexpr double kBoundShare = 0.1;

// Stop 0 is the start, stop i the vertex of the i-th position that the route must serve.
struct Stops {
  std::vector<int> vertexOf;
  std::unordered_map<std::string, int> stopOf;  // address -> stop
};

bool Reachable(const WalkDistances& walks, int start, int v) {
  return walks.Reaches(start, v) && walks.Reaches(v, start);
}

// The positions to serve, sorted by address so that the same batch gives the same stops whatever
// the order of its lines.
Stops ServedStops(const RoutingGraph& graph, const WalkDistances& walks,
                  const std::vector<std::string>& positions) {
  std::vector<std::string> served;
  for (const std::string& pozice : positions) {
    const int v = graph.IndexOf(pozice);
    if (v != graph.StartVertex() && Reachable(walks, graph.StartVertex(), v))
      served.push_back(pozice);
  }
  std::sort(served.begin(), served.end());
  served.erase(std::unique(served.begin(), served.end()), served.end());
  Stops stops;
  stops.vertexOf.push_back(graph.StartVertex());
  for (const std::string& pozice : served) {
    stops.stopOf.emplace(pozice, static_cast<int>(stops.vertexOf.size()));
    stops.vertexOf.push_back(graph.IndexOf(pozice));
  }
  return stops;
}

// FNV-1a over the served addresses: the search's seed is a function of the batch alone.
std::uint64_t BatchSeed(const Stops& stops, const RoutingGraph& graph) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (std::size_t i = 1; i < stops.vertexOf.size(); ++i) {
    for (const char c : graph.Vertex(stops.vertexOf[i]).pozice + "\n") {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001B3ULL;
    }
  }
  return hash;
}

// The stops of an order of addresses, each once, the missing ones inserted.
std::vector<int> TourThrough(const StopCosts& costs, const NeighbourLists& lists,
                             const Stops& stops, const std::vector<std::string>& order) {
  std::vector<int> partial{0};
  std::vector<char> taken(stops.vertexOf.size(), 0);
  for (const std::string& pozice : order) {
    const auto found = stops.stopOf.find(pozice);
    if (found == stops.stopOf.end() || taken[static_cast<std::size_t>(found->second)])
      continue;
    taken[static_cast<std::size_t>(found->second)] = 1;
    partial.push_back(found->second);
  }
  if (costs.Stops() <= kEveryStartUpTo)
    return CompleteByCheapestInsertion(costs, std::move(partial));
  return CompleteByNeighbourInsertion(costs, lists, std::move(partial));
}

struct ChosenTour {
  std::vector<int> tour;
  double metres = 0;  // under the costs of its kind
  std::optional<double> lowerBound;
  bool exact = false;  // proven the shortest
};

struct ChosenTours {
  ChosenTour open;
  ChosenTour roundTrip;
  bool stoppedEarly = false;
  // The penalties of the trees' bounds, where they were worked out.
  std::vector<double> openPenalties;
  std::vector<double> roundTripPenalties;
};

ChosenTours SolvedExactly(const WalkCosts& costs) {
  const TourCosts matrix = TourCosts::Of(costs);
  ExactTours exact = SolveHeldKarp(matrix);
  ChosenTours chosen;
  chosen.open = {std::move(exact.open), exact.openMetres, exact.openMetres, true};
  chosen.roundTrip = {std::move(exact.roundTrip), exact.roundTripMetres, exact.roundTripMetres,
                      true};
  return chosen;
}

// Kicks per route at effort 1 on a batch that the proof will take on.
long long ProvableBatchKicks(int positions) {
  const long long n = std::max(positions, 1);
  return n >= kMoreKicksFrom ? std::max(kKicksPerProvablePosition * n, kFewestKicks)
                             : DefaultKicks(positions);
}

// A search of one kind from the given starts, searched again from the planner's order should
// that turn out shorter (which the starts make unlikely on large batches).
FoundTour SearchFrom(const StopCosts& costs, const NeighbourLists& lists,
                     std::vector<std::vector<int>> starts, const std::vector<int>& plannerOrder,
                     const TourSearchOptions& options) {
  FoundTour found = SearchShortestTour(costs, lists, starts, options);
  if (!found.stoppedEarly && TourLength(costs, plannerOrder) < found.metres - 1e-6) {
    starts.assign({found.tour, plannerOrder});
    TourSearchOptions again = options;
    again.progress = nullptr;
    found = SearchShortestTour(costs, lists, starts, again);
  }
  return found;
}

// A search with more kicks than those of effort 1 (`defaultKicks`), and before it the search of
// effort 1 itself, the shorter route kept: the starts race for a share of the kicks, and with
// more of them another start may win and lead into a valley longer than the default's (1,000
// positions: 3,037 m at effort 2 against 3,033 m at effort 1), so more work never gives a longer
// route. Effort N then costs N + 1 units of search.
FoundTour SearchAtEffort(const StopCosts& costs, const NeighbourLists& lists,
                         const std::vector<std::vector<int>>& starts,
                         const std::vector<int>& plannerOrder, const TourSearchOptions& options,
                         long long defaultKicks) {
  if (options.kicks <= defaultKicks || defaultKicks <= 0)
    return SearchFrom(costs, lists, starts, plannerOrder, options);
  const double share =
      static_cast<double>(defaultKicks) / static_cast<double>(defaultKicks + options.kicks);
  TourSearchOptions first = options;
  first.kicks = defaultKicks;
  first.progressSpan = options.progressSpan * share;
  const FoundTour byDefault = SearchFrom(costs, lists, starts, plannerOrder, first);
  if (byDefault.stoppedEarly)
    return byDefault;
  TourSearchOptions more = options;
  more.progressFrom = options.progressFrom + first.progressSpan;
  more.progressSpan = options.progressSpan - first.progressSpan;
  FoundTour found = SearchFrom(costs, lists, starts, plannerOrder, more);
  if (byDefault.metres <= found.metres) {
    const bool stopped = found.stoppedEarly;
    found = byDefault;
    found.stoppedEarly = stopped;
  }
  return found;
}

LowerBound BoundOf(const BoundGraph& graph, bool openPath, double upperBound,
                   const ShortestSearchSettings& settings, int positions, double progressFrom,
                   double progressSpan, const std::vector<double>* startPenalties = nullptr) {
  const int effort = std::max(settings.effort, 0);
  BoundOptions options;
  options.openPath = openPath;
  options.upperBound = upperBound;
  options.steps =
      effort == 0
          ? kBoundStepsWithoutEffort
          : static_cast<int>(std::min<long long>(
                static_cast<long long>(effort) * DefaultBoundSteps(positions), kMostBoundSteps));
  options.progress = settings.progress;
  options.progressFrom = progressFrom;
  options.progressSpan = progressSpan;
  options.startPenalties = startPenalties;
  return OneTreeLowerBound(graph, options);
}

// Matrix cells the proof's trees may look at per unit of effort, where the directed LP left the
// route unproven (beyond 60 stops only where it ran out of work before its cut loop ended): what
// the trees still prove, mostly below 60 positions; beyond, the LP's branching proves what they
// would.
constexpr long long kProofCellsPerEffort = 50'000'000;
// The most stops at which the trees follow an LP whose cut loop ended without a proof.
constexpr int kTreesAfterTheLpUpTo = 60;

void ProveOne(const TourCosts& matrix, bool openPath, const ShortestSearchSettings& settings,
              ChosenTour& chosen) {
  const int effort = std::max(settings.effort, 0);
  // The directed LP first: where its bound reaches the route, the route is proven without the
  // branch and bound, whose bound sees only the cheaper direction of each pair.
  const TourCosts kindCosts = openPath ? OpenPathCosts(matrix) : matrix;
  const DirectedLpResult lp = DirectedLpBound(
      kindCosts, static_cast<long long>(effort) * DirectedLpIterations(matrix.Stops()),
      settings.progress, chosen.metres);
  if (!lp.tour.empty() && lp.tourMetres < chosen.metres) {
    chosen.tour = lp.tour;
    chosen.metres = lp.tourMetres;
  }
  const CentimetreFloor floor(kindCosts, lp.lowerBound);
  if (lp.proven) {
    chosen.lowerBound = chosen.metres;
    chosen.exact = true;
    return;
  }
  // Once the LP's cut loop has ended, its bound is at least the trees': they see only the cheaper
  // direction of each pair and no cut. Beyond 60 stops their branch and bound then proved none of
  // the benchmark's routes and lowered no gap, and took a tenth of the time; below, it still
  // proves tours of a day's split that the LP's branching left.
  if (lp.converged && matrix.Stops() > kTreesAfterTheLpUpTo) {
    chosen.exact = floor.Reaches(chosen.metres);
    chosen.lowerBound = chosen.exact ? chosen.metres : std::min(floor.Metres(), chosen.metres);
    return;
  }
  ProofOptions options;
  options.openPath = openPath;
  options.progressFrom = kRoundTripShare + kOpenPathShare + (openPath ? kBoundShare / 2 : 0);
  options.progressSpan = kBoundShare / 2;
  options.work = static_cast<long long>(effort) * kProofCellsPerEffort;
  options.progress = settings.progress;
  const ProofResult proof = ProveShortestTour(matrix, chosen.tour, chosen.metres, options);
  if (proof.metres < chosen.metres) {
    chosen.tour = proof.tour;
    chosen.metres = proof.metres;
  }
  chosen.exact = proof.proven || floor.Reaches(chosen.metres);
  chosen.lowerBound = chosen.exact
                          ? chosen.metres
                          : std::max(proof.lowerBound, std::min(floor.Metres(), chosen.metres));
}

// Beyond the proof's reach, up to this many stops, each route's bound is also the directed LP's
// (the cut loop at its root): on such batches the 1-tree,
// which sees only the cheaper direction of each pair, stays 1-2 % below the optimum however long
// its ascent, the LP within a few tenths. Its work grows with the square of the stops: 0.1-0.4 s
// a route at 300, seconds at 1,000.
constexpr int kLpBoundStopLimit = 401;

// Simplex iterations per stop and unit of effort for that root: what takes its cut loop to the
// end on nearly every such batch.
constexpr long long kLpRootIterationsPerStopAndEffort = 40;

// Beyond, up to this many stops, a root of the same LP cut short at fewer iterations per stop,
// begun from the cuts that price the trees' bound (DirectedLpBound's tree penalties), so that
// what it has time for lifts the trees' bound: on seeded batches of 450 positions it takes the
// claimed gaps (round trip/open path) from 1.27/0.97 % to 0.94/0.70 % when uniform and from
// 2.26/1.27 % to 1.51/0.89 % when mostly in one aisle, for about 0.4 s more a batch. Its time
// grows with the square of the stops: at 600 positions a like gain costs 0.8-1.1 s a batch, at
// 1,000 positions 1.5-2.5 s for 0.2 % of gap. The search keeps the kicks of the trees' batches
// and is not searched again: the time goes to the LP.
constexpr int kCappedLpStopLimit = 501;
constexpr long long kCappedLpIterationsPerStopAndEffort = 8;

// Searches from a route beyond the proof's reach again, each with a seed of its own, while the
// LP's bound leaves it more than this share above: on batches of 300 positions about one search
// in ten ends in a valley 0.5-0.9 % above what a search from there with the same kicks finds,
// and a search costs about a tenth of the LP.
constexpr double kSearchAgainAbove = 0.003;
constexpr int kMostSearchesAgain = 3;

// Searches again from the route given (the round of searching again, from 0): true when the
// search was stopped.
using SearchAgain = std::function<bool(ChosenTour&, int)>;

// The directed LP's bound on a route beyond the proof's reach, a route it happens to take whole
// kept when shorter, the route searched again (at most `searchesAgain` times) while the bound
// leaves it far above, and the route proven the shortest when the bound reaches it. Given the
// trees' penalties, the LP begins from the cuts that price their bound.
void LpBoundOne(const TourCosts& matrix, bool openPath, const ShortestSearchSettings& settings,
                long long iterationsPerStop, int searchesAgain,
                const std::vector<double>* treePenalties, const SearchAgain& searchAgain,
                ChosenTour& chosen) {
  const int effort = std::max(settings.effort, 0);
  const TourCosts kindCosts = openPath ? OpenPathCosts(matrix) : matrix;
  // No route to beat: the LP stops at its root, since branching at this size seldom closes the
  // gap within the iterations and would spend them all.
  const DirectedLpResult lp = DirectedLpBound(
      kindCosts, static_cast<long long>(effort) * iterationsPerStop * matrix.Stops(),
      settings.progress, std::numeric_limits<double>::infinity(), treePenalties);
  if (!lp.tour.empty() && lp.tourMetres < chosen.metres) {
    chosen.tour = lp.tour;
    chosen.metres = lp.tourMetres;
  }
  const CentimetreFloor floor(kindCosts, lp.lowerBound);
  for (int round = 0;
       round < searchesAgain && std::isfinite(floor.Metres()) && !floor.Reaches(chosen.metres) &&
       chosen.metres - floor.Metres() > kSearchAgainAbove * chosen.metres;
       ++round) {
    if (searchAgain(chosen, round))
      break;
  }
  chosen.exact = floor.Reaches(chosen.metres);
  if (chosen.exact) {
    chosen.lowerBound = chosen.metres;
  } else if (std::isfinite(floor.Metres())) {
    chosen.lowerBound =
        std::max(chosen.lowerBound.value_or(0.0), std::min(floor.Metres(), chosen.metres));
  }
}

// Up to this many stops the sparse bounds' trees take their edges from longer lists than the
// search's: on 1,000 positions the search's lists leave the bound 0.2-0.3 % below that of every
// pair, these within 0.05 %, for 40 % more work a step and the lists once. Beyond, the lists
// cost more than the bound gains in the time of a whole run.
constexpr int kLongerBoundListsUpTo = 2001;
constexpr int kBoundNeighbours = 30;
constexpr int kBoundAcrossAisles = 4;

// Large batches: the Held-Karp bounds on the sparse graph of the neighbour lists.
// `share`: of the progress, each bound's (from the end of the searches on).
void Bound(const WalkCosts& costs, const NeighbourLists& lists,
           const ShortestSearchSettings& settings, int positions, double share,
           ChosenTours& chosen) {
  // The open path's bound begins from the round trip's penalties: the two trees differ at two
  // stops only.
  const BoundGraph boundGraph =
      costs.Stops() <= kLongerBoundListsUpTo
          ? BoundGraph(costs,
                       NearestNeighboursOnLayout(costs, kBoundNeighbours, kBoundAcrossAisles))
          : BoundGraph(costs, lists);
  const LowerBound roundBound = BoundOf(boundGraph, false, chosen.roundTrip.metres, settings,
                                        positions, kRoundTripShare + kOpenPathShare, share);
  const LowerBound openBound =
      BoundOf(boundGraph, true, chosen.open.metres, settings, positions,
              kRoundTripShare + kOpenPathShare + share, share, &roundBound.penalties);
  chosen.roundTrip.lowerBound = roundBound.metres;
  chosen.open.lowerBound = openBound.metres;
  chosen.roundTripPenalties = roundBound.penalties;
  chosen.openPenalties = openBound.penalties;
}

// More kicks for a route the proof could not prove, from the shortest it knows; its bound
// stays what the proof proved. True when the search was stopped.
bool SearchFurther(const StopCosts& costs, const NeighbourLists& lists,
                   const TourSearchOptions& options, ChosenTour& chosen) {
  if (chosen.exact)
    return false;
  const FoundTour found = SearchShortestTour(costs, lists, {chosen.tour}, options);
  if (found.metres < chosen.metres) {
    chosen.tour = found.tour;
    chosen.metres = found.metres;
  }
  return found.stoppedEarly;
}

// The costs the search reads. Up to the LP bounds' size they are a matrix of the walks, which the
// proof and the LP need anyway: the same numbers, read without the walks' cache in the search's
// inner loops.
class SearchCosts {
 public:
  explicit SearchCosts(const WalkCosts& walks) : walks_(walks), openOfWalks_(walks) {
    if (walks.Stops() <= kCappedLpStopLimit) {
      matrix_.emplace(TourCosts::Of(walks));
      openMatrix_.emplace(OpenPathCosts(*matrix_));
    }
  }
  const StopCosts& RoundTrip() const {
    return matrix_ ? static_cast<const StopCosts&>(*matrix_) : walks_;
  }
  const StopCosts& OpenPath() const {
    return openMatrix_ ? static_cast<const StopCosts&>(*openMatrix_) : openOfWalks_;
  }
  // Only up to kCappedLpStopLimit stops.
  const TourCosts& Matrix() const { return *matrix_; }

 private:
  const WalkCosts& walks_;
  OpenPathCostsOf openOfWalks_;
  std::optional<TourCosts> matrix_;
  std::optional<TourCosts> openMatrix_;
};

ChosenTours SearchTours(const TSeznamm& map, const RoutingGraph& graph, const Stops& stops,
                        const WalkCosts& walkCosts, const PlannedRoute& planned,
                        const ShortestSearchSettings& settings) {
  const int positions = walkCosts.Stops() - 1;
  if (positions <= settings.exactLimit)
    return SolvedExactly(walkCosts);
  const NeighbourLists lists =
      NearestNeighboursOnLayout(walkCosts, SearchNeighbourCount(walkCosts.Stops()), kAcrossAisles);
  const SearchCosts searchCosts(walkCosts);
  const StopCosts& costs = searchCosts.RoundTrip();
  const StopCosts& openCosts = searchCosts.OpenPath();
  const NeighbourLists openLists = OpenPathNeighbours(lists);

  std::vector<std::string> served;
  for (std::size_t i = 1; i < stops.vertexOf.size(); ++i)
    served.push_back(graph.Vertex(stops.vertexOf[i]).pozice);
  const std::vector<int> plannerOrder = TourThrough(costs, lists, stops, planned.nodes);
  std::vector<std::vector<int>> starts{TourThrough(costs, lists, stops, SShapeOrder(map, served))};
  if (costs.Stops() <= kEveryStartUpTo) {
    starts.push_back(plannerOrder);
    starts.push_back(NearestNeighbourTour(costs));
  }
  std::vector<std::vector<int>> roundStarts = starts;
  if (costs.Stops() > kEveryStartUpTo) {
    roundStarts.push_back(AisleByAisleTour(walkCosts, lists, true));
    starts.push_back(AisleByAisleTour(walkCosts, lists, false));
  }

  // Where the proof reaches, effort above 1 goes to the proof first, which finds shorter routes
  // as it goes, and to more kicks only for a route it could not prove. On small batches a kick is
  // dear and the proof cheap, so the work per unit stays in proportion.
  const int effort = std::max(settings.effort, 0);
  const bool proving = settings.prove && costs.Stops() <= kProofStopLimit;
  const bool proofFirst = proving && settings.kicks <= 0;
  // Where the LP bounds the routes, kicks are cheap beside it, and the bound near enough to
  // show what a route left long loses: such batches get the kicks of the proof's.
  const bool lpBound = settings.prove && !proving && costs.Stops() <= kLpBoundStopLimit;
  const bool cappedLpBound =
      settings.prove && !lpBound && !proving && costs.Stops() <= kCappedLpStopLimit;
  TourSearchOptions options;
  options.kicks = settings.kicks > 0 ? settings.kicks
                  : proofFirst && settings.kicksBeforeProof >= 0
                      ? std::min(effort, 1) * settings.kicksBeforeProof
                  : proofFirst ? std::min(effort, 1) * ProvableBatchKicks(positions)
                  : lpBound    ? static_cast<long long>(effort) * ProvableBatchKicks(positions)
                               : static_cast<long long>(effort) * DefaultKicks(positions);
  // The kicks of effort 1, which a search with more runs first (SearchAtEffort).
  const long long defaultKicks = settings.kicks > 0 || proofFirst ? options.kicks
                                 : lpBound ? std::min(effort, 1) * ProvableBatchKicks(positions)
                                           : std::min(effort, 1) * DefaultKicks(positions);
  if (!proving && !lpBound)
    options.mostRaceKicks = kMostRaceKicks;
  const std::uint64_t seed = BatchSeed(stops, graph);
  options.progress = settings.progress;
  options.seed = seed ^ 0x1ULL;
  options.progressSpan = kRoundTripShare;
  const FoundTour roundTrip =
      SearchAtEffort(costs, lists, roundStarts, plannerOrder, options, defaultKicks);
  ChosenTours chosen;
  chosen.stoppedEarly = roundTrip.stoppedEarly;
  chosen.roundTrip = {roundTrip.tour, roundTrip.metres, std::nullopt, false};
  // Nothing of the open path reaches the round trip but its bound, and a proven round trip's
  // bound is its length: asked for the round trip alone, the open path is worked out only for a
  // round trip the proof leaves open. The round trip's search and proof do not depend on the open
  // path's, so the round trip comes out as when both are asked for.
  const bool roundTripFirst = proving && !settings.openPath;
  if (roundTripFirst) {
    ProveOne(searchCosts.Matrix(), false, settings, chosen.roundTrip);
    if (chosen.roundTrip.exact)
      return chosen;
  }
  starts.push_back(roundTrip.tour);
  options.seed = seed ^ 0x2ULL;
  options.progressFrom = kRoundTripShare;
  options.progressSpan = kOpenPathShare;
  // The open path also starts from the round trip walked the other way round: it may end where
  // the round trip began its way out.
  std::vector<int> backwards = roundTrip.tour;
  std::reverse(backwards.begin() + 1, backwards.end());
  starts.push_back(std::move(backwards));
  const FoundTour open =
      SearchAtEffort(openCosts, openLists, starts, plannerOrder, options, defaultKicks);

  chosen.stoppedEarly = chosen.stoppedEarly || open.stoppedEarly;
  chosen.open = {open.tour, open.metres, std::nullopt, false};
  if (proving) {
    // Small batches: the routes proven the shortest by branch and bound where the work allows,
    // else the bound of its root.
    if (!roundTripFirst)
      ProveOne(searchCosts.Matrix(), false, settings, chosen.roundTrip);
    ProveOne(searchCosts.Matrix(), true, settings, chosen.open);
    if (proofFirst && effort > 1 && !chosen.stoppedEarly) {
      options.kicks = static_cast<long long>(effort - 1) * ProvableBatchKicks(positions);
      options.progressFrom = kRoundTripShare + kOpenPathShare + kBoundShare;
      options.progressSpan = kBoundShare / 2;
      options.seed = seed ^ 0x3ULL;
      chosen.stoppedEarly = SearchFurther(costs, lists, options, chosen.roundTrip);
      options.progressFrom += kBoundShare / 2;
      options.seed = seed ^ 0x4ULL;
      if (settings.openPath) {
        chosen.stoppedEarly =
            SearchFurther(openCosts, openLists, options, chosen.open) || chosen.stoppedEarly;
      }
    }
  } else {
    // Where the LP follows, the trees take the first half of the bounds' share of the progress,
    // and the LP (which tells nothing as it goes) the second.
    const bool anyLp = lpBound || cappedLpBound;
    Bound(walkCosts, lists, settings, positions, anyLp ? kBoundShare / 2 : kBoundShare, chosen);
    if (anyLp && !chosen.stoppedEarly) {
      double from = kRoundTripShare + kOpenPathShare + kBoundShare;
      for (ChosenTour* route : {&chosen.roundTrip, &chosen.open}) {
        if (settings.progress != nullptr)
          settings.progress->Report({from, route->metres});
        const bool openPath = route == &chosen.open;
        const SearchAgain searchAgain = [&](ChosenTour& tour, int round) {
          TourSearchOptions again = options;
          again.kicks = static_cast<long long>(effort) * ProvableBatchKicks(positions);
          again.seed = seed ^ (0x10ULL + 2 * static_cast<std::uint64_t>(round) + openPath);
          again.progressFrom = from;
          again.progressSpan = 0;
          return openPath ? SearchFurther(openCosts, openLists, again, tour)
                          : SearchFurther(costs, lists, again, tour);
        };
        const std::vector<double>& penalties =
            openPath ? chosen.openPenalties : chosen.roundTripPenalties;
        if (lpBound) {
          LpBoundOne(searchCosts.Matrix(), openPath, settings, kLpRootIterationsPerStopAndEffort,
                     kMostSearchesAgain, nullptr, searchAgain, *route);
        } else {
          LpBoundOne(searchCosts.Matrix(), openPath, settings, kCappedLpIterationsPerStopAndEffort,
                     0, &penalties, searchAgain, *route);
        }
        from += kBoundShare / 2;
      }
      // A stop cuts the LP short: its bound holds, but is not all the effort would prove.
      chosen.stoppedEarly = settings.progress != nullptr && settings.progress->StopRequested();
    }
  }
  // Every round trip through the positions is an open path through them and the walk back, so
  // whatever bounds the open path bounds the round trip too.
  if (chosen.open.lowerBound && chosen.roundTrip.lowerBound)
    chosen.roundTrip.lowerBound = std::max(*chosen.roundTrip.lowerBound, *chosen.open.lowerBound);
  return chosen;
}

ShortestStop StopAt(const RoutingGraph& graph, int v, bool served, float legMetres) {
  const RoutingVertex& vertex = graph.Vertex(v);
  return {vertex.pozice, vertex.ulice, served, legMetres};
}

// The walk of a tour, place by place, with the length summed leg by leg in single precision as
// the route length is.
ShortestPath WalkOfTour(const RoutingGraph& graph, const WalkDistances& walks, const Stops& stops,
                        const std::vector<int>& tour, bool backToStart, bool exact) {
  ShortestPath path;
  path.exact = exact;
  const int start = graph.StartVertex();
  path.stops.push_back(StopAt(graph, start, graph.Vertex(start).batchPosition, 0));
  std::vector<int> targets;
  for (std::size_t i = 1; i < tour.size(); ++i)
    targets.push_back(stops.vertexOf[static_cast<std::size_t>(tour[i])]);
  if (backToStart && !targets.empty())
    targets.push_back(start);
  int from = start;
  for (std::size_t t = 0; t < targets.size(); ++t) {
    const std::vector<int> walk = walks.Walk(from, targets[t]);
    const bool returning = backToStart && t + 1 == targets.size();
    for (std::size_t k = 1; k < walk.size(); ++k) {
      const float leg = graph.Edge(walk[k - 1], walk[k]);
      path.lengthExactM = path.lengthExactM + leg;
      // A batch position that the walk only passes is served at its own turn, not here.
      const bool served = k + 1 == walk.size() && !returning;
      path.stops.push_back(StopAt(graph, walk[k], served, leg));
    }
    from = targets[t];
  }
  path.lengthM = static_cast<int>(RoundHalfEven(path.lengthExactM));
  return path;
}

// The bound as a float no larger than it, and the gap it proves for the route, rounded up.
void ProvenGap(ShortestPath& path, const ChosenTour& chosen) {
  if (!chosen.lowerBound)
    return;
  const double bound = *chosen.lowerBound;
  float below = static_cast<float>(bound);
  if (static_cast<double>(below) > bound)
    below = std::nextafter(below, 0.0f);
  path.lowerBoundM = below;
  const double length = std::max(chosen.metres, static_cast<double>(path.lengthExactM));
  if (path.exact) {
    path.lowerBoundM = path.lengthExactM;
    path.gapPct = 0.0f;
  } else if (bound > 0) {
    const double gap = std::max(0.0, (length / bound - 1) * 100);
    float up = static_cast<float>(gap);
    if (static_cast<double>(up) < gap)
      up = std::nextafter(up, std::numeric_limits<float>::infinity());
    path.gapPct = up;
  } else if (length <= 0) {
    path.gapPct = 0.0f;
  }
}

// The walk back to the start from where the planned route ends: its last node that a walk
// connects with the start (every planner node is a place of the graph; rack row 20's end nodes
// are not connected and are passed over).
float WalkBackMetres(const RoutingGraph& graph, const WalkDistances& walks,
                     const std::vector<std::string>& nodes) {
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    const int v = graph.IndexOf(*node);
    if (v != kNone && walks.Reaches(v, graph.StartVertex()))
      return static_cast<float>(walks.Metres(v, graph.StartVertex()));
  }
  return 0;
}

}  // namespace

long long DefaultKicks(int positions) {
  const long long n = std::max(positions, 1);
  return std::clamp(kKicksPerPosition * n, kFewestKicks, kMostKicks);
}

// About 400,000 stops' worth of trees per bound, so the work grows with the batch at most as its
// trees do; yet at least 100 steps, since the ascent is still climbing after 50 (a step of 3,000
// stops is a millisecond; at 3,000 positions steps 50-100 raise the bound by 1 %, steps 100-400
// by another 0.2 %).
int DefaultBoundSteps(int positions) {
  const int n = std::max(positions, 1);
  return std::clamp(400000 / n, 100, 400);
}

ShortestRoutes FindShortestRoutes(const TSeznamm& map, const std::vector<std::string>& positions,
                                  const PlannedRoute& planned,
                                  const ShortestSearchSettings& settings) {
  const RoutingGraph graph(map, positions);
  const WalkDistances walks(graph);

  ShortestRoutes routes;
  std::unordered_set<std::string> named;
  for (const std::string& pozice : positions) {
    if (!Reachable(walks, graph.StartVertex(), graph.IndexOf(pozice)) &&
        named.insert(pozice).second)
      routes.notOnRoute.push_back(pozice);
  }
  const Stops stops = ServedStops(graph, walks, positions);
  const WalkCosts costs(walks, stops.vertexOf);
  const ChosenTours tours = SearchTours(map, graph, stops, costs, planned, settings);
  if (settings.openPath) {
    routes.open = WalkOfTour(graph, walks, stops, tours.open.tour, false, tours.open.exact);
    ProvenGap(routes.open, tours.open);
  }
  routes.roundTrip =
      WalkOfTour(graph, walks, stops, tours.roundTrip.tour, true, tours.roundTrip.exact);
  ProvenGap(routes.roundTrip, tours.roundTrip);
  routes.open.stoppedEarly = routes.roundTrip.stoppedEarly = tours.stoppedEarly;
  routes.plannedOpenM = planned.lengthM;
  routes.plannedRoundTripM = planned.lengthM + WalkBackMetres(graph, walks, planned.nodes);
  return routes;
}

}  // namespace trasor
