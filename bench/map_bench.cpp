#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/RandomBatch.h"
#include "core/RouteBatchFixture.h"
#include "data/CompilerWorkarounds.h"
#include "drawing/OffscreenGui.h"
#include "drawing/RouteMapFile.h"
#include "planner/TPlanner.h"

namespace trasor {
namespace {

using testing::OrderLine;
using testing::RandomBatch;

// Every place of the warehouse at slots 1 to 5 (the aisle rows' sections, the cross rows' map
// sections), 6,405 positions, in a shuffled order: the first lineCount of them, and beyond that
// further lines at places already taken.
TRASOR_GCC12_FALSE_RESTRICT_BEGIN
std::vector<OrderLine> WholeWarehouseBatch(int lineCount) {
  std::vector<std::string> places;
  const std::map<int, std::pair<int, int>> sections = {
      {1, {1, 34}},  {2, {1, 29}},  {3, {1, 29}},  {4, {1, 29}},  {5, {1, 29}},  {7, {1, 7}},
      {8, {1, 7}},   {10, {2, 5}},  {11, {1, 1}},  {12, {1, 29}}, {13, {1, 29}}, {14, {1, 29}},
      {15, {1, 29}}, {16, {1, 29}}, {17, {1, 29}}, {18, {1, 29}}, {19, {1, 26}}, {22, {1, 29}}};
  for (const auto& [row, range] : sections) {
    for (int section = range.first; section <= range.second; ++section) {
      for (int slot = 1; slot <= 5; ++slot) {
        for (const char letter : {'a', 'b', 'c'})
          places.push_back(RandomBatch::Address(row, section, slot, letter));
      }
    }
  }
  std::shuffle(places.begin(), places.end(), std::mt19937(7));
  places.resize(std::min(places.size(), static_cast<std::size_t>(lineCount)));
  RandomBatch random(10000);
  while (static_cast<int>(places.size()) < lineCount)
    places.push_back(
        places[static_cast<std::size_t>(random.Below(static_cast<int>(places.size())))]);
  std::vector<OrderLine> lines;
  for (const std::string& place : places)
    lines.push_back({"O" + std::to_string(1 + random.Below(std::max(1, lineCount / 10))), place});
  return lines;
}
TRASOR_GCC12_FALSE_RESTRICT_END

// A planner holding the routed batch, its effort worked out, as the window has it when the map
// is drawn.
struct RoutedBatch {
  explicit RoutedBatch(int lineCount) {
    EnsureGuiApplication();
    testing::SetOrderBatch(planner, WholeWarehouseBatch(lineCount));
    planner.ComputeRoute();
    source.workbook = "batch.xlsx";
    source.effortMin = planner.BatchEffort({});
  }
  TPlanner planner;
  RouteMapSource source;
};

RoutedBatch& Routed(int lineCount) {
  static std::map<int, std::unique_ptr<RoutedBatch>> batches;
  auto& batch = batches[lineCount];
  if (!batch)
    batch = std::make_unique<RoutedBatch>(lineCount);
  return *batch;
}

// The model alone: floor, walk, label placement, legend.
void MapModel(benchmark::State& state) {
  RoutedBatch& batch = Routed(static_cast<int>(state.range(0)));
  std::size_t stops = 0;
  for (auto _ : state) {
    const RouteMapModel model = BuildRouteMapModel(batch.planner, batch.source);
    stops = model.route.stops.size();
    benchmark::DoNotOptimize(model);
  }
  state.counters["positions"] = static_cast<double>(stops);
}
BENCHMARK(MapModel)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// Painting the model into an image of the default size, without encoding it.
void MapPaint(benchmark::State& state) {
  RoutedBatch& batch = Routed(static_cast<int>(state.range(0)));
  const RouteMapModel model = BuildRouteMapModel(batch.planner, batch.source);
  const QSize size = DefaultPictureSize(model, {});
  QImage image(size, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    PaintRouteMap(painter, QRectF(QPointF(0, 0), QSizeF(size)), model);
  }
}
BENCHMARK(MapPaint)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// What --picture map.png costs after the run: the model, painting and the PNG file.
void MapToPng(benchmark::State& state) {
  RoutedBatch& batch = Routed(static_cast<int>(state.range(0)));
  const std::string path =
      (std::filesystem::temp_directory_path() / "trasor-map-bench.png").string();
  for (auto _ : state) {
    const RouteMapModel model = BuildRouteMapModel(batch.planner, batch.source);
    WriteRouteMap(path, model);
  }
  std::filesystem::remove(path);
}
BENCHMARK(MapToPng)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trasor
