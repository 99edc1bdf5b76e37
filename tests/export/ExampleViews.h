/*
 * Takes the example workbook through import, routing, effort, ranking and the shortest route, then
 * turns the planner's state into the grids that the export tests write and compare. An ExampleRun
 * does the first part in its constructor and owns the planner; ExampleViews reads that same
 * planner, so it needs a finished run.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GridView.h"
#include "app/ImportCommand.h"
#include "app/ShortestRouteView.h"
#include "planner/TPlanner.h"

namespace trasor::testing {

inline std::string ExampleWorkbook() {
  return std::string(TRASOR_SOURCE_DIR) + "/examples/batch.xlsx";
}

// The example batch after the window's chain: imported, routed, its orders ranked.
struct ExampleRun {
  std::unique_ptr<TPlanner> planner = std::make_unique<TPlanner>();
  std::optional<RouteResult> route;
  ShortestRoutes shortest;
  float effortMin = 0;

  ExampleRun() {
    const ImportOutcome imported = RunImport(*planner, ExampleWorkbook());
    EXPECT_EQ(imported.kind, ImportOutcome::Kind::Imported) << imported.reason;
    route = planner->ComputeRoute();
    EXPECT_TRUE(route.has_value());
    effortMin = planner->BatchEffort(EffortParams{});
    EXPECT_TRUE(planner->RankOrders(EffortParams{}));
    shortest = planner->ComputeShortestRoute(EffortParams{});
  }
};

// Every view of the example as the window would show it.
inline std::vector<GridView> ExampleViews(ExampleRun& run) {
  TPlanner& planner = *run.planner;
  std::vector<GridView> views;
  views.push_back(RouteView(run.route->route));
  views.push_back(BatchLinesView(planner.BatchLines()));
  // The position list is shared with the planner: it is emptied so that the node and aisle views
  // show the fresh nodes alone, and emptied again once they are taken.
  planner.Positions().Clear();
  planner.BuildNodes();
  views.push_back(NodesView(planner.Positions()));
  // Index 0 gives the view outside the aisles, 1 to 7 the numbered ones.
  for (int aisle = 0; aisle <= 7; ++aisle)
    views.push_back(AisleView(planner.Positions(), aisle));
  planner.Positions().Clear();
  views.push_back(MapView(planner.Map()));
  views.push_back(SavingsView(planner.Orders()));
  views.push_back(PickerView(planner.BatchLines()));
  views.push_back(ShortestRouteView(run.shortest.open));
  return views;
}

}  // namespace trasor::testing
