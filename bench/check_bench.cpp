#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/RandomBatch.h"
#include "data/CellTable.h"
#include "data/WorkbookFacts.h"
#include "planner/CheckBatch.h"
#include "planner/TPlanner.h"

namespace trasor {
namespace {

// A worksheet of lineCount order lines over the warehouse's places; every 50th line has an
// address that stops the route, every 50th one (shifted) a rack row off the route.
CellTable Worksheet(int lineCount) {
  testing::RandomBatch random(static_cast<std::uint32_t>(lineCount));
  CellTable table;
  for (int i = 0; i < lineCount; ++i) {
    const std::string digit(1, static_cast<char>('1' + i % 9));
    std::string address = random.Place();
    if (i % 50 == 7)
      address = std::string("08-0x-0").append(digit).append("c");
    if (i % 50 == 31)
      address = std::string("06-0").append(digit).append("-01a");
    table.push_back(
        {std::string("O").append(std::to_string(i / 10)), address, "914 521 003", "popis", "1"});
  }
  table.emplace_back(5);
  table.emplace_back(5);
  return table;
}

// What the import did before the check: the row rules alone.
void LoadOnly(benchmark::State& state) {
  const CellTable table = Worksheet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TPlanner planner;
    benchmark::DoNotOptimize(planner.LoadBatch(table));
  }
}
BENCHMARK(LoadOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The import now: the row rules and the batch check, which routes the batch privately.
void LoadAndCheck(benchmark::State& state) {
  const CellTable table = Worksheet(static_cast<int>(state.range(0)));
  std::size_t notes = 0;
  for (auto _ : state) {
    TPlanner planner;
    benchmark::DoNotOptimize(planner.LoadBatch(table));
    notes = CheckBatch(table, WorkbookFacts()).size();
  }
  state.counters["notes"] = static_cast<double>(notes);
}
BENCHMARK(LoadAndCheck)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The worst case: every line's address stops the route, each a different one (a sheet whose
// columns slid), so each is routed alone once.
void CheckEveryLineStopping(benchmark::State& state) {
  CellTable table;
  const int lineCount = static_cast<int>(state.range(0));
  for (int i = 0; i < lineCount; ++i) {
    std::string address = "05-0x-";
    address += static_cast<char>('a' + i % 26);
    address += static_cast<char>('a' + i / 26 % 26);
    address += static_cast<char>('a' + i / 676 % 3);
    table.push_back({"O", address, "P", "popis", "1"});
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(CheckBatch(table, WorkbookFacts()));
}
BENCHMARK(CheckEveryLineStopping)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trasor
