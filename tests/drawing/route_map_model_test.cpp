#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "MapTestSupport.h"
#include "drawing/LabelPlacer.h"
#include "drawing/RouteMapModel.h"
#include "floor/FloorGeometry.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestGap.h"

namespace trasor {
namespace {

using testing::OrderLine;

// Pairs a stop's number with its address, so that one vector comparison checks numbers, addresses
// and order together.
struct Numbered {
  int number;
  std::string address;
  bool operator==(const Numbered&) const = default;
};

// The route's batch positions with their POŘADÍ, in route order.
std::vector<Numbered> BatchPositionsOf(const RouteResult& route, const TSeznamd& lines) {
  std::vector<Numbered> positions;
  for (std::size_t p = 0; p < route.route.size(); ++p) {
    // Numbers count every position of the route, also those outside the batch, so they may have
    // gaps: batch positions at indexes 0 and 2 get 1 and 3.
    if (lines.ContainsAdresa(route.route[p].Pozice))
      positions.push_back({static_cast<int>(p + 1), route.route[p].Pozice});
  }
  return positions;
}

// The boxes of what one map shows: the floor's labels, the warnings and one walk's numbers.
std::vector<FloorRect> LabelBoxes(const RouteMapModel& model, bool shortestNumbers) {
  std::vector<FloorRect> boxes;
  auto add = [&boxes](const std::optional<MapLabel>& label) {
    if (label)
      boxes.push_back(LabelPlacer::BoxAt(label->centre, label->heightM, label->widthM));
  };
  for (const MapRackRow& rack : model.rackRows) {
    for (const MapLabel& label : rack.labels)
      add(label);
  }
  for (const MapAisle& aisle : model.aisles)
    add(aisle.label);
  add(model.startLabel);
  for (const MapStop& stop : shortestNumbers ? model.shortest->stops : model.route.stops)
    add(stop.label);
  for (const MapWarning& warning : model.warnings)
    add(warning.label);
  return boxes;
}

// No text covers another: checked cell by cell, so that thousands of labels stay quick.
void ExpectNoLabelCovers(const RouteMapModel& model) {
  for (const bool shortest : {false, true}) {
    if (shortest && !model.shortest)
      continue;
    LabelPlacer placer;
    for (const FloorRect& box : LabelBoxes(model, shortest)) {
      const FloorRect inner{box.zMin + 1e-9, box.zMax - 1e-9, box.xMin + 1e-9, box.xMax - 1e-9};
      EXPECT_TRUE(placer.IsFree(inner))
          << "a label covers another at z " << box.zMin << ", x " << box.xMin;
      placer.Reserve(box);
    }
  }
}

// What every drawn route must show: its batch positions as the numbered stops in POŘADÍ order,
// the line from the start through them in that order, the positions off the route as warnings.
void ExpectTheRouteDrawn(const RouteMapModel& model, const RouteResult& route,
                         const TSeznamd& lines) {
  ASSERT_TRUE(model.routeComputed);
  std::vector<Numbered> stops;
  for (const MapStop& stop : model.route.stops)
    stops.push_back({stop.number, stop.address});
  EXPECT_EQ(stops, BatchPositionsOf(route, lines));
  for (const MapStop& stop : model.route.stops) {
    for (const TData& line : lines.Lines()) {
      if (line.Adresa == stop.address) {
        EXPECT_EQ(line.Poradi, std::to_string(stop.number)) << stop.address;
      }
    }
  }

  const MapWalk& walk = model.route;
  ASSERT_FALSE(walk.line.empty());
  EXPECT_EQ(walk.line.front(), model.start);
  std::size_t previous = 0;
  for (const MapStop& stop : walk.stops) {
    ASSERT_LT(stop.vertex, walk.line.size());
    EXPECT_GE(stop.vertex, previous) << stop.address;
    EXPECT_EQ(walk.line[stop.vertex], stop.point) << stop.address;
    previous = stop.vertex;
  }
  EXPECT_EQ(walk.marks.size() + walk.stops.size() +
                (lines.ContainsAdresa("08-07-01c") || route.route.empty() ? 0 : 1),
            route.route.size());

  std::vector<std::string> warnings;
  for (const MapWarning& warning : model.warnings)
    warnings.push_back(warning.address);
  EXPECT_EQ(warnings, route.notOnRoute);

  int labelled = 0;
  for (std::size_t i = 0; i < walk.stops.size(); ++i) {
    const MapStop& stop = walk.stops[i];
    EXPECT_EQ(stop.stop, static_cast<int>(i + 1)) << stop.address;
    if (stop.label) {
      EXPECT_EQ(stop.label->text, std::to_string(stop.stop));
      ++labelled;
    }
  }
  EXPECT_EQ(labelled + walk.numbersLeftOut, static_cast<int>(walk.stops.size()));
  ExpectNoLabelCovers(model);
}

// Each test gets its own planner, so no batch or route carries over from one test to the next.
class RouteMapModelTest : public ::testing::Test {
 protected:
  RouteMapModelTest() : planner_([] { return 0.0; }) {}

  // Without a route the test is marked as failed and an empty result is returned, so the later
  // checks report their differences instead of reading an empty optional.
  RouteResult Route() {
    std::optional<RouteResult> route = planner_.ComputeRoute();
    EXPECT_TRUE(route.has_value());
    return route.value_or(RouteResult{});
  }

  TPlanner planner_;
};

TEST_F(RouteMapModelTest, TheExampleBatch) {
  planner_.LoadBatch(testing::ExampleBatch());
  const RouteResult route = Route();
  const float effort = planner_.BatchEffort({});
  const RouteMapModel model =
      BuildRouteMapModel(planner_, {"/home/dispečink/batch.csv", effort, nullptr});
  ExpectTheRouteDrawn(model, route, planner_.BatchLines());
  // For the example's 782 m the drawn line may differ by about 78 m either way.
  EXPECT_NEAR(model.route.drawnLengthM, route.lengthM, 0.1 * route.lengthM);
  EXPECT_EQ(model.route.numbersLeftOut, 0);
  // The legend shows only the file name of the path given above, not its folders.
  EXPECT_EQ(model.legend,
            (std::vector<std::string>{"Dávka: batch.csv", "Délka trasy: 782 m",
                                      "Náročnost dávky: 120 min", "Počet pozic: 51, řádků: 62"}));
  EXPECT_FALSE(model.shortest.has_value());
  // The separate list of positions is for a batch without a route; once routed, they are the
  // stops.
  EXPECT_TRUE(model.positions.empty());
}

// The part of a route's length that the slots (heights) of its places make: at most 1.75 m a
// slot step between places in turn (an aisle leg; a map leg prices a step at 1 m).
double SlotMetresAtMost(const RouteResult& route) {
  double metres = 0;
  for (std::size_t i = 1; i < route.route.size(); ++i) {
    const int a = std::stoi(route.route[i - 1].Pozice.substr(6, 2));
    const int b = std::stoi(route.route[i].Pozice.substr(6, 2));
    metres += 1.75 * std::abs(a - b);
  }
  return metres;
}

// The drawn line measures the floor distance the route is priced by. Its legs run on the floor
// and are not priced, so the two differ a little; at floor level they keep within 10 %. Places
// higher up add the slot term (the height), which no floor path walks: the line is then within
// 10 % of the length without that term and of the length itself, which a line that dropped legs
// would not be.
TEST_F(RouteMapModelTest, SeededBatches) {
  struct Batch {
    std::uint32_t seed;
    int lines;
    int places;
    bool floorLevel;
  };
  for (const Batch& batch :
       {Batch{1, 12, 8, true}, Batch{2, 60, 40, true}, Batch{3, 200, 150, true},
        Batch{4, 900, 600, true}, Batch{5, 200, 150, false}, Batch{6, 30, 30, false}}) {
    SCOPED_TRACE("seed " + std::to_string(batch.seed));
    testing::SetOrderBatch(
        planner_, testing::SeededBatch(batch.seed, batch.lines, batch.places, batch.floorLevel));
    planner_.SetRouteLocked(0);
    const RouteResult route = Route();
    const RouteMapModel model = BuildRouteMapModel(planner_, {});
    ExpectTheRouteDrawn(model, route, planner_.BatchLines());
    if (batch.floorLevel) {
      EXPECT_NEAR(model.route.drawnLengthM, route.lengthM, 0.1 * route.lengthM);
    } else {
      const double floorMetres = route.lengthM - SlotMetresAtMost(route);
      ASSERT_GT(floorMetres, 0.5 * route.lengthM);
      EXPECT_GT(model.route.drawnLengthM, 0.9 * floorMetres);
      EXPECT_LT(model.route.drawnLengthM, 1.1 * route.lengthM);
    }
  }
}

TEST_F(RouteMapModelTest, PositionsNoRouteReachesAreWarnings) {
  testing::SetBatch(planner_, {"05-03-02b", "06-02-01a", "20-05-01b", "25-01-01a", "05-03-02b",
                               "07-08-01a", "12-20-01c"});
  const RouteResult route = Route();
  // The list keeps the order of the batch. 05-03-02b, which is there twice, and 12-20-01c are on
  // the route and do not appear.
  ASSERT_EQ(route.notOnRoute,
            (std::vector<std::string>{"06-02-01a", "20-05-01b", "25-01-01a", "07-08-01a"}));
  const RouteMapModel model = BuildRouteMapModel(planner_, {});
  ExpectTheRouteDrawn(model, route, planner_.BatchLines());
  // A second geometry from the same map gives the expected points independently of the model.
  const FloorGeometry floor(planner_.Map());
  for (const MapWarning& warning : model.warnings) {
    if (warning.address == "25-01-01a") {
      EXPECT_FALSE(warning.point.has_value());  // rack row 25 is no row of the floor
      EXPECT_FALSE(warning.label.has_value());
      continue;
    }
    ASSERT_TRUE(warning.point.has_value()) << warning.address;
    EXPECT_EQ(*warning.point, floor.PlaceOf(warning.address)->point);
    ASSERT_TRUE(warning.label.has_value()) << warning.address;
    EXPECT_EQ(warning.label->text, warning.address);
  }
  // The legend names all four, so 25-01-01a, which has no point on the map, is still reported.
  EXPECT_EQ(model.legend.back(), "Mimo trasu (4): 06-02-01a, 20-05-01b, 25-01-01a, 07-08-01a");
}

TEST_F(RouteMapModelTest, BeforeARouteTheBatchPositionsStandAlone) {
  planner_.LoadBatch(testing::ExampleBatch());
  // The last argument is the line's Test value: "0" takes part, "1" is left out. The first of
  // these lines has no place on the map, so the two cover both reasons for not being drawn.
  planner_.BatchLines().AddData("9", "25-01-01a", "P", "popis", "1", "99999", "0");
  planner_.BatchLines().AddData("9", "03-03-01a", "P", "popis", "1", "99999", "1");  // left out
  const RouteMapModel model = BuildRouteMapModel(planner_, {"batch.xlsx", std::nullopt, nullptr});
  EXPECT_FALSE(model.routeComputed);
  EXPECT_TRUE(model.route.line.empty());
  EXPECT_TRUE(model.route.stops.empty());
  EXPECT_TRUE(model.warnings.empty());

  std::vector<std::string> expected;
  std::unordered_set<std::string> seen;
  for (const TData& line : planner_.BatchLines().Lines()) {
    // Only the first line of an address adds it, so the expected list has each position once, in
    // batch order.
    if (line.Test == "0" && line.Adresa != "25-01-01a" && seen.insert(line.Adresa).second)
      expected.push_back(line.Adresa);
  }
  std::vector<std::string> drawn;
  for (const MapStop& position : model.positions) {
    drawn.push_back(position.address);
    // Zero means that the position has no place in a route yet, and so it gets no label.
    EXPECT_EQ(position.number, 0);
    EXPECT_FALSE(position.label.has_value());
  }
  EXPECT_EQ(drawn, expected);
  // The example has 51 positions on 62 lines. Both added lines count, which makes 64, but only
  // 25-01-01a counts as a position, which makes 52.
  EXPECT_EQ(model.legend,
            (std::vector<std::string>{
                "Dávka: batch.xlsx", "Trasa zatím nebyla spočítána: pozice dávky bez čáry trasy.",
                "Počet pozic: 52, řádků: 64", "Bez místa na mapě (1): 25-01-01a"}));
}

// The shortest route gets its own numbers, 1, 2, ... in the order it serves the positions, and
// the legend its length and how much shorter it is.
TEST_F(RouteMapModelTest, TheShortestRouteBesideThePlannedOne) {
  planner_.LoadBatch(testing::ExampleBatch());
  const RouteResult route = Route();
  const ShortestRoutes shortest = planner_.ComputeShortestRoute({});
  const RouteMapModel model = BuildRouteMapModel(planner_, {"batch.csv", 120.0f, &shortest.open});
  ExpectTheRouteDrawn(model, route, planner_.BatchLines());
  ASSERT_TRUE(model.shortest.has_value());
  std::vector<std::string> served;
  for (const ShortestStop& stop : shortest.open.stops) {
    if (stop.batchPosition)
      served.push_back(stop.pozice);
  }
  ASSERT_EQ(model.shortest->stops.size(), served.size());
  for (std::size_t i = 0; i < served.size(); ++i) {
    EXPECT_EQ(model.shortest->stops[i].address, served[i]);
    EXPECT_EQ(model.shortest->stops[i].stop, static_cast<int>(i + 1));
  }
  EXPECT_EQ(model.shortest->line.front(), model.start);
  EXPECT_NEAR(model.shortest->drawnLengthM, shortest.open.lengthExactM,
              0.1 * shortest.open.lengthExactM);
  const long long gap =
      static_cast<long long>(std::nearbyint(route.lengthM)) - shortest.open.lengthM;
  // A route proven the shortest says so; one the search found carries the gap its bound proves.
  const std::string quality = shortest.open.exact
                                  ? " (prokazatelně nejkratší)"
                                  : " (nejlepší nalezená, " + GapText(shortest.open) + ")";
  ASSERT_TRUE(shortest.open.exact || !GapText(shortest.open).empty());
  EXPECT_EQ(model.shortestLegend, "Nejkratší trasa: " + std::to_string(shortest.open.lengthM) +
                                      " m" + quality + ", rozdíl " + std::to_string(gap) + " m");
}

// Above a density the numbers shrink, and where one would cover another it is left out; the
// legend says how many.
TEST_F(RouteMapModelTest, DenseBatchesKeepTheirNumbersApart) {
  // The heights are fixed steps, so exact comparison holds. A count of 100 still gets the full
  // height and 101 is the first to shrink.
  EXPECT_EQ(NumberHeightForM(1), 1.0);
  EXPECT_EQ(NumberHeightForM(100), 1.0);
  EXPECT_EQ(NumberHeightForM(101), 0.8);
  EXPECT_EQ(NumberHeightForM(1000), 0.65);
  EXPECT_EQ(NumberHeightForM(2000), 0.5);

  // With 5000 lines over at most 3000 places the route has enough stops to reach the smallest
  // number height and still run out of room.
  testing::SetOrderBatch(planner_, testing::SeededBatch(7, 5000, 3000, false));
  const RouteResult route = Route();
  const RouteMapModel model = BuildRouteMapModel(planner_, {});
  // With fewer stops the batch might not be dense enough, and the checks below would say nothing
  // about crowding.
  ASSERT_GT(model.route.stops.size(), 1900u);
  ExpectTheRouteDrawn(model, route, planner_.BatchLines());
  EXPECT_EQ(model.numberHeightM, 0.5);
  EXPECT_GT(model.route.numbersLeftOut, 0);
  // Crowding may cost some stops their numbers but not all of them.
  EXPECT_LT(model.route.numbersLeftOut, static_cast<int>(model.route.stops.size()));
  EXPECT_NE(
      std::find(model.legend.begin(), model.legend.end(),
                "Zastávky bez čísla (příliš hustě): " + std::to_string(model.route.numbersLeftOut)),
      model.legend.end());
}

TEST_F(RouteMapModelTest, ToolTipsNameTheOrdersAtAStop) {
  planner_.LoadBatch(testing::ExampleBatch());
  Route();
  const RouteMapModel model = BuildRouteMapModel(planner_, {});
  const auto stop = std::find_if(model.route.stops.begin(), model.route.stops.end(),
                                 [](const MapStop& s) { return s.address == "05-03-02b"; });
  ASSERT_NE(stop, model.route.stops.end());
  // The lines as the batch holds them, which after the route is the picker's order.
  std::string expected = "05-03-02b – zastávka " + std::to_string(stop->stop) + " · POŘADÍ " +
                         std::to_string(stop->number);
  for (const TData& line : planner_.BatchLines().Lines()) {
    if (line.Adresa == "05-03-02b")
      expected += "\nObjednávka " + line.Objednavka + ": " + line.Kusu + " ks";
  }
  EXPECT_EQ(StopToolTip(*stop, false), expected);
  EXPECT_NE(expected.find("271034: 1 ks"), std::string::npos);
  EXPECT_NE(expected.find("271035: 3 ks"), std::string::npos);

  MapStop shortest;
  shortest.address = "12-20-01c";
  shortest.stop = 3;
  shortest.number = 9;
  shortest.lines = {{"271034", "2"}};
  EXPECT_EQ(StopToolTip(shortest, true),
            "12-20-01c – nejkratší trasa, zastávka 3 · POŘADÍ 9\nObjednávka 271034: 2 ks");
  MapStop end;
  end.address = "05-01-02a";
  EXPECT_EQ(StopToolTip(end, false), "05-01-02a");
  MapWarning warning;
  warning.address = "06-02-01a";
  warning.lines = {{"9", "1"}};
  EXPECT_EQ(WarningToolTip(warning), "06-02-01a – mimo trasu\nObjednávka 9: 1 ks");
}

}  // namespace
}  // namespace trasor
