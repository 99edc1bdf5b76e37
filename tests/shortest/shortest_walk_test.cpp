#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shortest/LayoutNeighbours.h"
#include "shortest/NeighbourLists.h"
#include "shortest/PlaceFacts.h"
#include "shortest/RoutingGraph.h"
#include "shortest/ShortestTestSupport.h"
#include "shortest/WalkCosts.h"
#include "shortest/WalkDistances.h"
#include "warehouse/Distances.h"

namespace trasor {
namespace {

using testing::BatchRandom;
using testing::FloydWarshallWalks;
using testing::RandomBatch;
using testing::ShortestTestMap;
using testing::SlotChangingBatch;

// Differences of sums of the same single-precision legs taken in another order, or of two walks
// of one length whose legs round differently.
constexpr double kWithinRounding = 1e-4;  // metres

#ifdef TRASOR_SANITIZED
const std::vector<int> kOracleSizes{12, 60};
#else
const std::vector<int> kOracleSizes{12, 60, 140, 300};
#endif

// The engine's distances are the warehouse's, to the last bit, on pairs of every kind: both rows
// of an aisle (rack row 22 folding back at sections 28 and 29), rack row 1 at sections 1 to 3,
// sections and slots beyond the warehouse's, and map places with and without the shift rule;
// the table of the along-row parts as well.
TEST(PlaceFacts, PriceLegsAsTheWarehouseDoes) {
  const TSeznamm map = ShortestTestMap();
  std::vector<std::string> places = RandomBatch(3, 400, 9);
  for (const char* extra :
       {"22-28-01a", "22-29-02c", "19-01-01a", "19-26-03c", "01-01-01a", "01-02-02b", "01-34-01c",
        "02-01-01a", "07-03-01a", "10-05-02b", "07-01-03c", "10-05-03c", "08-07-01c", "11-01-01b"})
    places.emplace_back(extra);
  std::vector<PlaceFacts> facts;
  for (const std::string& place : places)
    facts.push_back(ReadPlace(map, place));
  const AisleLegTable table(facts);
  for (std::size_t a = 0; a < places.size(); ++a) {
    for (std::size_t b = 0; b < places.size(); b += 7) {
      if (facts[a].aisle != 0 && facts[a].aisle == facts[b].aisle) {
        ASSERT_EQ(AisleMetres(facts[a], facts[b]), AisleDistance(places[a], places[b]))
            << places[a] << " " << places[b];
        ASSERT_EQ(table.Metres(facts[a], facts[b]), AisleDistance(places[a], places[b]))
            << places[a] << " " << places[b];
      }
      if (facts[a].onMap && facts[b].onMap) {
        ASSERT_EQ(MapMetres(facts[a], facts[b]), MapDistance(map, places[a], places[b]))
            << places[a] << " " << places[b];
      }
    }
  }
}

// The walks through the hubs, over the end places at the batch's slots, are the walks that
// Floyd-Warshall finds over the whole graph with end places at every slot 1..9.
TEST(WalkDistances, EqualFloydWarshallOverEverySlot) {
  const TSeznamm map = ShortestTestMap();
  std::vector<std::vector<std::string>> batches;
  for (const int size : kOracleSizes) {
    batches.push_back(RandomBatch(static_cast<std::uint64_t>(700 + size), size, 9));
    batches.push_back(RandomBatch(static_cast<std::uint64_t>(800 + size), size, 3));
  }
  for (std::uint64_t seed = 1; seed <= 4; ++seed)
    batches.push_back(SlotChangingBatch(seed, 14));
  // Aisle 7 full of places on both rows, rack row 22 folding back at its far end.
  batches.push_back(testing::OneAisleBatch(5, 120, 7, 1, 3));
  for (const std::vector<std::string>& batch : batches) {
    SCOPED_TRACE(batch.front() + " ... (" + std::to_string(batch.size()) + " positions)");
    const RoutingGraph graph(map, batch);
    const WalkDistances walks(graph);
    const RoutingGraph full(map, batch, EndSlots::Every);
    const FloydWarshallWalks oracle(full);
    std::vector<std::string> places{"08-07-01c"};
    places.insert(places.end(), batch.begin(), batch.end());
    for (const std::string& from : places) {
      for (const std::string& to : places) {
        ASSERT_NEAR(walks.Metres(graph.IndexOf(from), graph.IndexOf(to)), oracle.Metres(from, to),
                    kWithinRounding)
            << from << " -> " << to;
      }
    }
  }
}

struct PortalWalk {
  std::vector<std::string> batch;
  const char* from;
  const char* to;
  double metres;
  std::vector<std::string> walk;
};

// Walks that pass a place of rack row 22 that folds back. Seen from rack row 19, 22-29-0Nc lies at
// 19-02 (22-29 faces |29 - 27| = 2) and 22-29-0Na at 19-02 level c, nearer than they are.
// From 22-05-03a the walk to the map at 22-29-03c crosses to 19-08-03b (43.19 m: 19-08 faces
// 22-19) and in at 19-02 (20.87 m), 4.76 m less than the 68.82 m along rack row 22; then 24.9 m
// through the map to 10-02-01a. From 19-26-02c (18.98 m from 07-05-01c) 22-29-02a lies at 19-02c,
// 70.16 m; walked back from its real place to 22-27-03b it is 6.4 m more: 95.54 m, 1.11 m less
// than going in straight at slot 3 (96.65 m), which sees 22-27 at 19-00.
const std::vector<PortalWalk> kPortalWalks{
    {{"22-05-03a", "19-08-03b", "10-02-01a"},
     "22-05-03a",
     "10-02-01a",
     88.96,
     {"22-05-03a", "19-08-03b", "22-29-03c", "10-02-01a"}},
    {{"07-05-01c", "22-29-02a", "22-27-03b"},
     "07-05-01c",
     "22-27-03b",
     95.54,
     {"07-05-01c", "19-26-02c", "22-29-02a", "22-27-03b"}},
};

TEST(AisleWalks, WalksIntoPlacesThatFoldBack) {
  const TSeznamm map = ShortestTestMap();
  for (const PortalWalk& worked : kPortalWalks) {
    SCOPED_TRACE(std::string(worked.from) + " -> " + worked.to);
    const RoutingGraph graph(map, worked.batch);
    const WalkDistances walks(graph);
    const int from = graph.IndexOf(worked.from);
    const int to = graph.IndexOf(worked.to);
    EXPECT_NEAR(walks.Metres(from, to), worked.metres, 0.005);
    std::vector<std::string> places;
    double metres = 0;
    const std::vector<int> walk = walks.Walk(from, to);
    for (std::size_t k = 0; k < walk.size(); ++k) {
      places.push_back(graph.Vertex(walk[k]).pozice);
      if (k > 0)
        metres += graph.Edge(walk[k - 1], walk[k]);
    }
    EXPECT_EQ(places, worked.walk);
    EXPECT_NEAR(metres, worked.metres, 0.005);
  }
}

// The lists that the layout finds are the lists of looking at every pair, stop for stop, with the
// same reach.
TEST(NeighbourLists, TheLayoutFindsTheListsOfEveryPair) {
  const TSeznamm map = ShortestTestMap();
  std::vector<std::vector<std::string>> batches;
  for (const int size : {30, 250}) {
    for (const int highestSlot : {1, 5, 9})
      batches.push_back(
          RandomBatch(static_cast<std::uint64_t>(size * 10 + highestSlot), size, highestSlot));
  }
  batches.push_back(testing::OneAisleBatch(6, 150, 7, 1, 3));
  batches.push_back(testing::OneAisleBatch(7, 150, 7, 2, 2));
  for (const std::vector<std::string>& batch : batches) {
    SCOPED_TRACE(batch.front() + " ... (" + std::to_string(batch.size()) + " positions)");
    {
      const RoutingGraph graph(map, batch);
      const WalkDistances walks(graph);
      std::vector<int> vertices{graph.StartVertex()};
      for (const std::string& pozice : batch) {
        if (walks.Reaches(graph.StartVertex(), graph.IndexOf(pozice)))
          vertices.push_back(graph.IndexOf(pozice));
      }
      const WalkCosts costs(walks, vertices);
      for (const int count : {4, 10}) {
        const NeighbourLists everyPair = NearestNeighbours(costs, count);
        const NeighbourLists layout = NearestNeighboursOnLayout(costs, count);
        for (int s = 0; s < costs.Stops(); ++s) {
          for (const bool out : {true, false}) {
            const auto& expected = out ? everyPair.successors[static_cast<std::size_t>(s)]
                                       : everyPair.predecessors[static_cast<std::size_t>(s)];
            const auto& found = out ? layout.successors[static_cast<std::size_t>(s)]
                                    : layout.predecessors[static_cast<std::size_t>(s)];
            ASSERT_EQ(found.size(), expected.size()) << "stop " << s;
            for (std::size_t k = 0; k < found.size(); ++k) {
              ASSERT_EQ(found[k].stop, expected[k].stop) << "stop " << s << " #" << k;
              ASSERT_EQ(found[k].metres, expected[k].metres);
            }
          }
          ASSERT_EQ(layout.SuccessorReach(s), everyPair.SuccessorReach(s));
          ASSERT_EQ(layout.PredecessorReach(s), everyPair.PredecessorReach(s));
        }
      }
    }
  }
}

}  // namespace
}  // namespace trasor
