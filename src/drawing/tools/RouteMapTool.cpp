// trasor-route-map OUT.(png|svg|pdf) WORKBOOK [--shortest] [--no-route] [--width PIXELS]
// The map of a workbook's batch, routed as "Optimální cesta" routes it, for the documentation and
// for looking at the drawing while working on it. Runs without a display.
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/ImportCommand.h"
#include "data/NumberText.h"
#include "drawing/OffscreenGui.h"
#include "drawing/RouteMapFile.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestRoute.h"

// Reads the options in any order and takes the first other argument as the output, the next as the
// workbook. Control then runs from import through the optional route to the model and the written
// file. The exit status is 2 for missing paths, 1 for a failed import or an exception, and 0
// otherwise.
int main(int argc, char** argv) {
  using namespace trasor;
  std::string out;
  std::string workbook;
  bool shortest = false;
  bool route = true;
  int width = 2000;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--shortest") {
      shortest = true;
    } else if (arg == "--no-route") {
      route = false;
    } else if (arg == "--width" && i + 1 < argc) {
      width = ParseInt(argv[++i]);
    } else if (out.empty()) {
      out = arg;
    } else {
      workbook = arg;
    }
  }
  if (out.empty() || workbook.empty()) {
    std::cerr << "usage: trasor-route-map OUT.(png|svg|pdf) WORKBOOK [--shortest] [--no-route]"
                 " [--width PIXELS]\n";
    return 2;
  }
  try {
    EnsureGuiApplication();
    TPlanner planner;
    const ImportOutcome import = RunImport(planner, workbook);
    if (import.kind == ImportOutcome::Kind::Failed) {
      std::cerr << import.message << " " << import.reason << "\n";
      return 1;
    }
    RouteMapSource source;
    source.workbook = workbook;
    // Declared outside the block because source.shortest points into it: the routes must live
    // until BuildRouteMapModel has read them.
    std::optional<ShortestRoutes> routes;
    // With --no-route nothing is computed, and when ComputeRoute returns false the map is still
    // written, just without the effort and the shortest route.
    if (route && planner.ComputeRoute()) {
      source.effortMin = planner.BatchEffort({});
      if (shortest) {
        routes = planner.ComputeShortestRoute({});
        source.shortest = &routes->open;
      }
    }
    const RouteMapModel model = BuildRouteMapModel(planner, source);
    RouteMapOptions options;
    WriteRouteMap(out, model, options, PreferredMapSize(model, options, width));
  } catch (const std::exception& error) {
    std::cerr << "trasor-route-map: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
