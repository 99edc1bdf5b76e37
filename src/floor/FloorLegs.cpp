#include "floor/FloorLegs.h"

#include <cmath>

namespace trasor {

namespace {

void Push(std::vector<FloorPoint>& line, FloorPoint p) {
  if (line.empty() || !(line.back() == p))
    line.push_back(p);
}

}  // namespace

void AppendLeg(const FloorPlace& from, const FloorPlace& to, std::vector<FloorPoint>& line) {
  const bool sameAisle = from.aisle != 0 && from.aisle == to.aisle;
  if (sameAisle) {
    if (from.row != to.row) {
      Push(line, from.walking);
      Push(line, to.walking);
    }
    Push(line, to.point);
    return;
  }
  // Places at one end of their rows share the map's x; interpolated ones may differ in the last
  // bits, which is no walk along x.
  constexpr double kSameXM = 1e-6;
  if (std::fabs(from.point.x - to.point.x) > kSameXM) {
    Push(line, from.walking);
    Push(line, FloorPoint{from.walking.z, to.point.x});
  }
  Push(line, to.point);
}

double PolylineLengthM(const std::vector<FloorPoint>& line) {
  double sum = 0;
  for (std::size_t i = 1; i < line.size(); ++i)
    sum += std::hypot(line[i].z - line[i - 1].z, line[i].x - line[i - 1].x);
  return sum;
}

}  // namespace trasor
