#pragma once

#include <string>
#include <vector>

#include "data/ProgressHook.h"
#include "shortest/HeldKarp.h"
#include "shortest/ShortestEffort.h"
#include "shortest/ShortestRoute.h"
#include "warehouse/uMapa.h"

namespace trasor {

struct ShortestSearchSettings {
  int exactLimit = kHeldKarpLimit;  // positions up to which the routes are solved exactly
  // Beyond exactLimit, up to kProofStopLimit stops, a branch and bound proves the routes the
  // shortest or finds shorter ones within the effort's work. False: the search and the cheap
  // bound of the sparse trees alone, and the routes are never called proven - for what prices
  // many routes and needs no proof, and for the search's tests.
  bool prove = true;
  // False: the round trip alone, as it comes out when both are asked for (its route, length and
  // whether it is proven; its bound no lower), the open path left empty - for what prices many
  // round trips. The open path is then worked out only where it could raise the round trip's
  // bound.
  bool openPath = true;
  int effort = kDefaultShortestEffort;  // see ShortestEffort.h; negative counts as 0
  long long kicks = 0;                  // kicks per route; 0: DefaultKicks times the effort
  // Where the proof reaches and `kicks` is 0: the round trip's kicks before the proof; negative:
  // as many as the batch's size gives. A proven length is the least whatever the start, so what
  // needs the length alone may leave the search to the proof and search only where it fails.
  long long kicksBeforeProof = -1;
  const ProgressHook* progress = nullptr;  // progress reports and the stop flag; null: none
};

// The planner's route as the comparison needs it: the addresses of its nodes in route order
// (end nodes included) and its length measured as the route length is (no leg back).
struct PlannedRoute {
  std::vector<std::string> nodes;
  float lengthM = 0;
};

// Local search kicks per route at effort 1 for a batch of this many positions (a batch the proof
// or the LP bound takes on gets four times as many from 40 positions), and the subgradient steps
// of each sparse lower bound.
long long DefaultKicks(int positions);
int DefaultBoundSteps(int positions);

// The shortest open path and round trip from the start through every batch position that a walk
// reaches, beside the planned route measured the same way. `positions` are the distinct batch
// positions in batch order. Up to settings.exactLimit positions the routes are exact (Held-Karp);
// beyond, the best found, each with a lower bound, and proven the shortest where the proof gets
// that far. Leaves the effort fields at 0.
ShortestRoutes FindShortestRoutes(const TSeznamm& map, const std::vector<std::string>& positions,
                                  const PlannedRoute& planned,
                                  const ShortestSearchSettings& settings = {});

}  // namespace trasor
