#pragma once

#include <string>
#include <vector>

namespace trasor {

// One stop of a shortest route: a batch position, the start position, or an aisle end place
// that the walk passes between positions.
struct ShortestStop {
  std::string pozice;
  int ulice = 0;  // aisle of the place, 0 outside the aisles
  bool batchPosition = false;
  float legMetres = 0;  // walking distance from the previous stop; 0 for the first
};

struct ShortestPath {
  std::vector<ShortestStop> stops;  // starts at "08-07-01c"; the round trip ends there again
  int lengthM = 0;                  // whole metres, rounded half to even as the route length is
  float lengthExactM = 0;           // before rounding
  bool exact = false;               // proven optimal (else: the best found)
  float effortMin = 0;              // BatchEffort's formula for lengthM and the same parameters
};

// The shortest routes through every reachable batch position under the planner's own distances,
// beside the planner's route measured the same way.
struct ShortestRoutes {
  ShortestPath open;            // ends at its last position (no leg back, like the route length)
  ShortestPath roundTrip;       // returns to the start
  float plannedOpenM = 0;       // the planner's route measured as its route length
  float plannedRoundTripM = 0;  // that plus the walk from the route's last node back to the start
  std::vector<std::string> notOnRoute;  // batch positions that no walk reaches
};

}  // namespace trasor
