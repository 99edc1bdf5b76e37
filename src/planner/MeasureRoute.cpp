#include <string>
#include <unordered_set>

#include "planner/TPlanner.h"

namespace trasor {

// The length walks the route leg by leg, in single precision at every addition, and does not
// count the way back to the start. Between aisles it takes map distances, inside an aisle walking
// distances; an end node that no batch line names and that follows another boundary node of the
// same aisle is stepped over, so the next leg starts at the node before it.
float TPlanner::MeasureRoute() const {
  const TSeznamp& nodes = *positions_;
  const int m = nodes.RouteCount();
  if (m < 2)
    return 0.0f;
  std::unordered_set<std::string> batchPositions;
  for (const TData& line : batchLines_->Lines())
    batchPositions.insert(line.Adresa);
  float sum = 0.0f;
  int from = nodes.RouteAt(0);
  for (int i = 1; i < m; ++i) {
    const int to = nodes.RouteAt(i);
    const bool bothBoundary = nodes.GetHranicni(from) == "1" && nodes.GetHranicni(to) == "1";
    const std::string& aisleFrom = nodes.GetUlice(from);
    const std::string& aisleTo = nodes.GetUlice(to);
    const bool sameAisle = aisleFrom == aisleTo;
    const bool insideAisle = sameAisle && aisleTo > std::string("0");
    if (bothBoundary && (!sameAisle || aisleTo == "0")) {
      sum += MapDistance(from, to);
      from = to;
    } else if (bothBoundary && insideAisle) {
      if (batchPositions.count(nodes.GetPozice(to)) != 0) {
        sum += AisleDistance(from, to);
        from = to;
      }
    } else if (!bothBoundary && insideAisle) {
      sum += AisleDistance(from, to);
      from = to;
    } else {
      from = to;
    }
  }
  return sum;
}

}  // namespace trasor
