#include "tours/TourEffort.h"

#include "data/NumberText.h"
#include "planner/EffortFormula.h"

namespace trasor {

TourEffort TourEffort::Of(const EffortParams& params) {
  TourEffort effort;
  effort.v = SingleParameter(ParseReal(params.v));
  effort.U = SingleParameter(ParseReal(params.U));
  effort.W = SingleParameter(ParseReal(params.W));
  effort.q = SingleParameter(ParseReal(params.q));
  // The formula's own checks: v and q not 0, nothing negative or beyond a float.
  EffortFormula(0.0f, effort.v, effort.U, 1.0f, effort.W, effort.q);
  return effort;
}

long double TourEffort::Minutes(long double metres, int positions) const {
  const long double n = positions;
  return ((metres / v + static_cast<long double>(U) * n) + (n / q) * W) / 60.0L;
}

}  // namespace trasor
