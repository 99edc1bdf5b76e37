#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/RandomBatch.h"
#include "core/RouteBatchFixture.h"
#include "data/CompilerWorkarounds.h"
#include "planner/TPlanner.h"

namespace trasor {
namespace {

using testing::OrderLine;
using testing::RandomBatch;

// Every place of the aisle rows (sections 1 to 29, rack row 1 to 34, rack row 19 to 26; slots 1
// to 5; letters a to c) and every map place of the cross rows 07, 08, 10 and 11 at slots 1 to 5.
std::vector<std::string> EveryPlace() {
  std::vector<std::string> places;
  for (const int row : {1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 22}) {
    const int lastSection = row == 1 ? 34 : row == 19 ? 26 : 29;
    for (int section = 1; section <= lastSection; ++section) {
      for (int slot = 1; slot <= 5; ++slot) {
        for (const char letter : {'a', 'b', 'c'})
          places.push_back(RandomBatch::Address(row, section, slot, letter));
      }
    }
  }
  const std::map<int, std::pair<int, int>> crossRows = {
      {7, {1, 7}}, {8, {1, 7}}, {10, {2, 5}}, {11, {1, 1}}};
  for (const auto& [row, sections] : crossRows) {
    for (int section = sections.first; section <= sections.second; ++section) {
      for (int slot = 1; slot <= 5; ++slot) {
        for (const char letter : {'a', 'b', 'c'})
          places.push_back(RandomBatch::Address(row, section, slot, letter));
      }
    }
  }
  return places;
}

// lineCount lines of lineCount / 10 orders. The largest batch holds every place of the warehouse
// at least once; smaller ones draw their places at random. GCC 12 reports its false -Wrestrict
// where the inlined order names are moved at the end of the function.
TRASOR_GCC12_FALSE_RESTRICT_BEGIN
std::vector<OrderLine> Batch(int lineCount) {
  RandomBatch random(static_cast<std::uint32_t>(lineCount));
  const int orderCount = std::max(1, lineCount / 10);
  std::vector<std::string> places;
  if (lineCount >= 10000) {
    places = EveryPlace();
    std::shuffle(places.begin(), places.end(), std::mt19937(7));
  }
  while (static_cast<int>(places.size()) < lineCount)
    places.push_back(random.Place());
  places.resize(static_cast<std::size_t>(lineCount));
  std::vector<OrderLine> lines;
  for (const std::string& place : places)
    lines.push_back({"O" + std::to_string(1 + random.Below(orderCount)), place});
  return lines;
}
TRASOR_GCC12_FALSE_RESTRICT_END

int LargestAisle(const TSeznamp& nodes) {
  std::map<int, int> perAisle;
  for (int i = 0; i < nodes.Count(); ++i)
    ++perAisle[nodes.UliceNumber(i)];
  int largest = 0;
  for (const auto& [aisle, count] : perAisle) {
    if (aisle != 0)
      largest = std::max(largest, count);
  }
  return largest;
}

// The route command with its effort, then the order savings: what "Optimální cesta" and
// "Hodnota objednávek" cost together.
void RouteAndSavings(benchmark::State& state) {
  const std::vector<OrderLine> batch = Batch(static_cast<int>(state.range(0)));
  int nodes = 0;
  int largestAisle = 0;
  for (auto _ : state) {
    TPlanner planner;
    testing::SetOrderBatch(planner, batch);
    const auto route = planner.ComputeRoute();
    nodes = planner.Positions().Count();
    largestAisle = LargestAisle(planner.Positions());
    benchmark::DoNotOptimize(planner.BatchEffort(EffortParams()));
    benchmark::DoNotOptimize(planner.RankOrders(EffortParams()));
    benchmark::DoNotOptimize(route);
  }
  state.counters["nodes"] = nodes;
  state.counters["largest_aisle"] = largestAisle;
}
BENCHMARK(RouteAndSavings)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The route command alone.
void RouteOnly(benchmark::State& state) {
  const std::vector<OrderLine> batch = Batch(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TPlanner planner;
    testing::SetOrderBatch(planner, batch);
    benchmark::DoNotOptimize(planner.ComputeRoute());
  }
}
BENCHMARK(RouteOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One aisle (rack rows 05 and 12) holding k places: how the route command grows with the node
// count of an aisle.
void OneAisle(benchmark::State& state) {
  std::vector<std::string> places;
  for (const int row : {5, 12}) {
    for (int section = 1; section <= 29; ++section) {
      for (int slot = 1; slot <= 5; ++slot) {
        for (const char letter : {'a', 'b', 'c'})
          places.push_back(RandomBatch::Address(row, section, slot, letter));
      }
    }
  }
  std::shuffle(places.begin(), places.end(), std::mt19937(11));
  places.resize(static_cast<std::size_t>(state.range(0)));
  std::vector<OrderLine> batch;
  for (const std::string& place : places)
    batch.push_back({"O1", place});
  for (auto _ : state) {
    TPlanner planner;
    testing::SetOrderBatch(planner, batch);
    benchmark::DoNotOptimize(planner.ComputeRoute());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(OneAisle)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace trasor
