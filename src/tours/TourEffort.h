#pragma once

#include "planner/EffortParams.h"

namespace trasor {

// The four effort parameters converted as BatchEffort converts them (single precision), checked
// once by the batch effort's own rules so that a bad text fails with its message before any tour
// is planned.
struct TourEffort {
  float v = 0;
  float U = 0;
  float W = 0;
  float q = 0;

  static TourEffort Of(const EffortParams& params);

  // x = ((L / v + U * n) + (n / q) * W) / 60 in extended precision, unrounded: the tour's
  // effort in minutes for a route of `metres` and `positions` distinct positions.
  long double Minutes(long double metres, int positions) const;
};

}  // namespace trasor
