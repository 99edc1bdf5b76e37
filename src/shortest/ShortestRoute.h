#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trasor {

// One stop of a shortest route: a batch position, the start position, or an aisle end place
// that the walk passes between positions.
struct ShortestStop {
  std::string pozice;
  int ulice = 0;  // aisle of the place, 0 outside the aisles
  // The route serves a batch position here. A batch position that the walk only passes on the
  // way to another one is served at its own turn and listed here with false, as is the start
  // where the round trip ends; the start itself is true when the batch holds it.
  bool batchPosition = false;
  float legMetres = 0;  // walking distance from the previous stop; 0 for the first
};

struct ShortestPath {
  std::vector<ShortestStop> stops;  // starts at "08-07-01c"; the round trip ends there again
  int lengthM = 0;                  // whole metres, rounded half to even as the route length is
  float lengthExactM = 0;           // before rounding
  // Proven the shortest: solved exactly (up to kHeldKarpLimit positions) or proven by the branch
  // and bound; else the best found.
  bool exact = false;
  bool stoppedEarly = false;  // the search was stopped through its progress hook: best so far
  float effortMin = 0;        // BatchEffort's formula for lengthM and the same parameters
  // What is proven about the length: no route of this kind through the same positions is shorter
  // than lowerBoundM metres, so this one is at most gapPct per cent longer than the shortest
  // ("≤ x % nad optimem"). Exact routes: the length itself and 0. Both are rounded against the
  // route (the bound down, the gap up); a display should round the gap up as well. Absent only
  // when no bound could be worked out.
  std::optional<float> lowerBoundM;
  std::optional<float> gapPct;
};

// The shortest routes through every reachable batch position under the planner's own distances,
// beside the planner's route measured the same way.
struct ShortestRoutes {
  ShortestPath open;       // ends at its last position (no leg back, like the route length)
  ShortestPath roundTrip;  // returns to the start
  // The planner's route: the one the route command laid out while it still describes the batch,
  // else the one it would lay out now. Its route length, unrounded, and that plus the shortest
  // walk from the route's last node back to the start.
  float plannedOpenM = 0;
  float plannedRoundTripM = 0;
  std::vector<std::string> notOnRoute;  // batch positions that no walk reaches
};

}  // namespace trasor
