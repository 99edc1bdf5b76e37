#include "shortest/ShortestRouteFinder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "shortest/RoutingGraph.h"
#include "shortest/SShapeOrder.h"
#include "shortest/StartTours.h"
#include "shortest/TourCosts.h"
#include "shortest/TourLocalSearch.h"
#include "shortest/WalkDistances.h"

namespace trasor {

namespace {

// Kicks per route: 20 per position on small batches, where each kick is cheap, and 300000 divided
// by the positions on large ones, where each costs more (1000 kicks for 300 positions); never
// fewer than 300 nor more than 2000.
constexpr int kKicksPerPosition = 20;
constexpr int kKickBudget = 300000;  // positions times kicks
constexpr int kFewestRestarts = 300;
constexpr int kMostRestarts = 2000;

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

TourCosts RoundTripCosts(const WalkDistances& walks, const Stops& stops) {
  const int n = static_cast<int>(stops.vertexOf.size());
  TourCosts costs(n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      costs.Set(i, j,
                walks.Metres(stops.vertexOf[static_cast<std::size_t>(i)],
                             stops.vertexOf[static_cast<std::size_t>(j)]));
    }
  }
  return costs;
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

std::vector<int> TourThrough(const TourCosts& costs, const Stops& stops,
                             const std::vector<std::string>& order) {
  std::vector<int> partial{0};
  std::vector<char> taken(stops.vertexOf.size(), 0);
  for (const std::string& pozice : order) {
    const auto found = stops.stopOf.find(pozice);
    if (found == stops.stopOf.end() || taken[static_cast<std::size_t>(found->second)])
      continue;
    taken[static_cast<std::size_t>(found->second)] = 1;
    partial.push_back(found->second);
  }
  return CompleteByCheapestInsertion(costs, std::move(partial));
}

struct ChosenTours {
  std::vector<int> open;
  std::vector<int> roundTrip;
  bool exact = false;
  bool stoppedEarly = false;
};

ChosenTours SearchTours(const TSeznamm& map, const RoutingGraph& graph, const Stops& stops,
                        const TourCosts& roundCosts, const PlannedRoute& planned,
                        const ShortestSearchSettings& settings) {
  const int positions = roundCosts.Stops() - 1;
  if (positions <= settings.exactLimit) {
    ExactTours exact = SolveHeldKarp(roundCosts);
    return {std::move(exact.open), std::move(exact.roundTrip), true};
  }
  std::vector<std::string> served;
  for (std::size_t i = 1; i < stops.vertexOf.size(); ++i)
    served.push_back(graph.Vertex(stops.vertexOf[i]).pozice);
  // The planner's own order and the S-shape order are among the starts, so neither route is
  // ever longer than those orders walked the shortest way.
  std::vector<std::vector<int>> starts{TourThrough(roundCosts, stops, planned.nodes),
                                       TourThrough(roundCosts, stops, SShapeOrder(map, served)),
                                       NearestNeighbourTour(roundCosts)};
  TourSearchOptions options;
  options.restarts = settings.restarts > 0 ? settings.restarts : DefaultRestarts(positions);
  const std::uint64_t seed = BatchSeed(stops, graph);
  options.progress = settings.progress;
  options.seed = seed ^ 0x1ULL;
  options.progressSpan = 0.5;
  FoundTour roundTrip = SearchShortestTour(roundCosts, starts, options);
  starts.push_back(roundTrip.tour);
  options.seed = seed ^ 0x2ULL;
  options.progressFrom = 0.5;
  FoundTour open = SearchShortestTour(OpenPathCosts(roundCosts), starts, options);
  const bool stopped = roundTrip.stoppedEarly || open.stoppedEarly;
  return {std::move(open.tour), std::move(roundTrip.tour), false, stopped};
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

int DefaultRestarts(int positions) {
  const int n = std::max(positions, 1);
  return std::clamp(std::min(kKicksPerPosition * n, kKickBudget / n), kFewestRestarts,
                    kMostRestarts);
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
  const TourCosts roundCosts = RoundTripCosts(walks, stops);
  const ChosenTours tours = SearchTours(map, graph, stops, roundCosts, planned, settings);
  routes.open = WalkOfTour(graph, walks, stops, tours.open, false, tours.exact);
  routes.roundTrip = WalkOfTour(graph, walks, stops, tours.roundTrip, true, tours.exact);
  routes.open.stoppedEarly = routes.roundTrip.stoppedEarly = tours.stoppedEarly;
  routes.plannedOpenM = planned.lengthM;
  routes.plannedRoundTripM = planned.lengthM + WalkBackMetres(graph, walks, planned.nodes);
  return routes;
}

}  // namespace trasor
