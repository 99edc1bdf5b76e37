#pragma once

#include <algorithm>

namespace trasor {

// A point on the warehouse floor in metres, in the boundary map's axes: z across the aisles (the
// start position at 0, rack row 01 farthest), x along the aisles.
struct FloorPoint {
  double z = 0;
  double x = 0;

  bool operator==(const FloorPoint&) const = default;
};

// An upright rectangle of the floor, metres.
struct FloorRect {
  double zMin = 0;
  double zMax = 0;
  double xMin = 0;
  double xMax = 0;

  // Edges included, with a tolerance for the rounding of interpolated places.
  bool Contains(FloorPoint p, double toleranceM = 1e-9) const {
    return p.z >= zMin - toleranceM && p.z <= zMax + toleranceM && p.x >= xMin - toleranceM &&
           p.x <= xMax + toleranceM;
  }
  FloorRect United(const FloorRect& other) const {
    return {std::min(zMin, other.zMin), std::max(zMax, other.zMax), std::min(xMin, other.xMin),
            std::max(xMax, other.xMax)};
  }
  FloorRect United(FloorPoint p) const { return United(FloorRect{p.z, p.z, p.x, p.x}); }
};

}  // namespace trasor
