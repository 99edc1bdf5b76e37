#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "shortest/RoutingGraph.h"
#include "shortest/ShortestRouteFinder.h"
#include "shortest/ShortestTestSupport.h"
#include "shortest/WalkDistances.h"

namespace trasor {
namespace {

using testing::BatchRandom;
using testing::RandomBatch;
using testing::ShortestTestMap;

// Every aisle rack row has its end places at the start's slot 1 and at every slot of the batch,
// slots beyond 9 taken as 9; with EndSlots::Every at all slots 1..9.
TEST(RoutingGraph, HoldsTheEndPlacesAtTheSlotsOfTheBatch) {
  const TSeznamm map = ShortestTestMap();
  const RoutingGraph graph(map, {"05-10-03a", "01-20-02b", "19-05-12c"});
  EXPECT_EQ(graph.EndPlaceSlots(), (std::vector<int>{1, 2, 3, 9}));
  for (const char* place : {"05-01-01a", "05-29-03c", "01-04-02a", "01-32-09c", "19-01-03a",
                            "19-26-09c", "12-29-02c", "22-01-01a", "14-29-03c"})
    EXPECT_NE(graph.IndexOf(place), kNone) << place;
  for (const char* place : {"12-29-04c", "05-01-05a", "19-26-12c", "03-01-08a"})
    EXPECT_EQ(graph.IndexOf(place), kNone) << place;
  EXPECT_EQ(graph.Vertex(graph.StartVertex()).pozice, "08-07-01c");
  EXPECT_TRUE(graph.Vertex(graph.IndexOf("05-10-03a")).batchPosition);
  EXPECT_FALSE(graph.Vertex(graph.IndexOf("05-01-01a")).batchPosition);
  EXPECT_TRUE(graph.Vertex(graph.IndexOf("05-01-01a")).endPlace);

  const RoutingGraph every(map, {"05-10-03a"}, EndSlots::Every);
  EXPECT_EQ(every.EndPlaceSlots(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_NE(every.IndexOf("12-29-07c"), kNone);
  // A position that no walk reaches asks for no end places.
  EXPECT_EQ(RoutingGraph(map, {"06-01-04a"}).EndPlaceSlots(), std::vector<int>{1});
}

TEST(RoutingGraph, EdgesFollowAislesAndTheMap) {
  const RoutingGraph graph(ShortestTestMap(), {"05-05-01b", "12-20-01c", "13-10-01a"});
  const auto edge = [&](const char* a, const char* b) {
    return graph.Edge(graph.IndexOf(a), graph.IndexOf(b));
  };
  EXPECT_NEAR(edge("05-05-01b", "12-20-01c"), 16.22, 0.005);         // across the aisle
  EXPECT_NEAR(edge("05-01-01a", "12-29-01c"), 3.20, 1e-5);           // the cheaper of both
  EXPECT_EQ(edge("05-05-01b", "13-10-01a"), RoutingGraph::kNoEdge);  // two aisles, no map place
  EXPECT_NEAR(edge("08-07-01c", "05-29-01c"), 43.60, 1e-4);
  EXPECT_EQ(edge("05-05-01b", "05-05-01b"), 0.0f);
}

// Within the rounding of sums of single-precision legs: the walks through the hubs take another
// order of the same legs than a walk over a third place.
constexpr double kWithinRounding = 1e-4;  // metres

TEST(WalkDistances, NeverExceedADirectEdgeAndKeepTheTriangleInequality) {
  const TSeznamm map = ShortestTestMap();
  const int batches = 4;
  for (int seed = 1; seed <= batches; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const RoutingGraph graph(map, RandomBatch(static_cast<std::uint64_t>(seed), 25));
    const WalkDistances walks(graph);
    const int n = graph.VertexCount();
    for (int u = 0; u < n; ++u) {
      for (int v = 0; v < n; ++v) {
        const float edge = graph.Edge(u, v);
        if (edge != RoutingGraph::kNoEdge) {
          ASSERT_LE(walks.Metres(u, v), edge + kWithinRounding) << u << " " << v;
        }
      }
    }
    BatchRandom random(static_cast<std::uint64_t>(seed) * 7919);
    for (int triple = 0; triple < 5000; ++triple) {
      const int u = random.Between(0, n - 1);
      const int v = random.Between(0, n - 1);
      const int w = random.Between(0, n - 1);
      ASSERT_LE(walks.Metres(u, w), walks.Metres(u, v) + walks.Metres(v, w) + kWithinRounding)
          << graph.Vertex(u).pozice << " " << graph.Vertex(v).pozice << " "
          << graph.Vertex(w).pozice;
    }
  }
}

TEST(WalkDistances, AWalkSumsItsEdges) {
  const RoutingGraph graph(ShortestTestMap(), RandomBatch(11, 30));
  const WalkDistances walks(graph);
  for (int v = 0; v < graph.VertexCount(); ++v) {
    const std::vector<int> walk = walks.Walk(graph.StartVertex(), v);
    ASSERT_FALSE(walk.empty());
    double metres = 0;
    for (std::size_t k = 1; k < walk.size(); ++k)
      metres += graph.Edge(walk[k - 1], walk[k]);
    EXPECT_NEAR(metres, walks.Metres(graph.StartVertex(), v), kWithinRounding);
  }
  EXPECT_THROW(walks.Metres(0, graph.VertexCount()), InternalError);
}

// Places outside the aisles that the map does not hold: rack rows 6, 9, 20 and 21, and the
// sections of the cross rows beyond the map.
TEST(ShortestRoutes, ReportsThePositionsNoWalkReachesInBatchOrder) {
  const std::vector<std::string> batch{"20-05-01a", "05-10-01a", "07-10-01a", "06-01-01b",
                                       "08-05-01a", "21-03-02c", "10-07-01a", "09-01-01a"};
  const ShortestRoutes routes = FindShortestRoutes(ShortestTestMap(), batch, {});
  EXPECT_EQ(routes.notOnRoute, (std::vector<std::string>{"20-05-01a", "07-10-01a", "06-01-01b",
                                                         "21-03-02c", "10-07-01a", "09-01-01a"}));
  int served = 0;
  for (const ShortestStop& stop : routes.roundTrip.stops)
    served += stop.batchPosition ? 1 : 0;
  EXPECT_EQ(served, 2);
}

// Every reachable position is served exactly once, the walk moves by edges of the graph, the
// lengths are the legs summed, and the round trip ends where it started.
TEST(ShortestRoutes, StopsDescribeTheWalk) {
  const TSeznamm map = ShortestTestMap();
  for (const int size : {0, 1, 6, 20}) {
    SCOPED_TRACE("size " + std::to_string(size));
    std::vector<std::string> batch = RandomBatch(static_cast<std::uint64_t>(100 + size), size);
    batch.push_back("06-02-01a");  // never reached
    const RoutingGraph graph(map, batch);
    const ShortestRoutes routes = FindShortestRoutes(map, batch, {});
    for (const ShortestPath* path : {&routes.open, &routes.roundTrip}) {
      ASSERT_FALSE(path->stops.empty());
      EXPECT_EQ(path->stops.front().pozice, "08-07-01c");
      EXPECT_EQ(path->stops.front().legMetres, 0.0f);
      float sum = 0;
      std::vector<std::string> served;
      for (std::size_t k = 0; k < path->stops.size(); ++k) {
        const ShortestStop& stop = path->stops[k];
        if (k > 0) {
          EXPECT_EQ(stop.legMetres, graph.Edge(graph.IndexOf(path->stops[k - 1].pozice),
                                               graph.IndexOf(stop.pozice)));
        }
        sum = sum + stop.legMetres;
        if (stop.batchPosition)
          served.push_back(stop.pozice);
      }
      EXPECT_EQ(path->lengthExactM, sum);
      EXPECT_EQ(path->lengthM, static_cast<int>(std::nearbyint(sum)));
      std::sort(served.begin(), served.end());
      std::vector<std::string> expected(batch.begin(), batch.end() - 1);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(served, expected);
    }
    EXPECT_EQ(routes.roundTrip.stops.back().pozice, "08-07-01c");
    EXPECT_LE(routes.open.lengthExactM, routes.roundTrip.lengthExactM);
  }
}

TEST(ShortestRoutes, TheStartAsABatchPositionIsServedAtOnce) {
  const ShortestRoutes routes =
      FindShortestRoutes(ShortestTestMap(), {"08-07-01c", "08-05-01a"}, {});
  EXPECT_TRUE(routes.open.stops.front().batchPosition);
  EXPECT_NEAR(routes.open.lengthExactM, 7.44, 1e-4);
  EXPECT_FALSE(routes.roundTrip.stops.back().batchPosition);
  EXPECT_NEAR(routes.roundTrip.lengthExactM, 14.88, 1e-4);
}

}  // namespace
}  // namespace trasor
