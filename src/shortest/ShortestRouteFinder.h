#pragma once

#include <string>
#include <vector>

#include "data/ProgressHook.h"
#include "shortest/HeldKarp.h"
#include "shortest/ShortestRoute.h"
#include "warehouse/uMapa.h"

namespace trasor {

struct ShortestSearchSettings {
  int exactLimit = kHeldKarpLimit;         // positions up to which the routes are proven optimal
  int restarts = 0;                        // local search kicks per route; 0: chosen by batch size
  const ProgressHook* progress = nullptr;  // progress reports and the stop flag; null: none
};

// The planner's route as the comparison needs it: the addresses of its nodes in route order
// (end nodes included) and its length measured as the route length is (no leg back).
struct PlannedRoute {
  std::vector<std::string> nodes;
  float lengthM = 0;
};

// Local search kicks per route for a batch of this many positions when the settings leave it
// open: the search on a few hundred positions stays well under half a second.
int DefaultRestarts(int positions);

// The shortest open path and round trip from the start through every batch position that a walk
// reaches, beside the planned route measured the same way. `positions` are the distinct batch
// positions in batch order. Leaves the effort fields at 0.
ShortestRoutes FindShortestRoutes(const TSeznamm& map, const std::vector<std::string>& positions,
                                  const PlannedRoute& planned,
                                  const ShortestSearchSettings& settings = {});

}  // namespace trasor
