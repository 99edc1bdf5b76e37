#include "shortest/CentimetreFloor.h"

#include <algorithm>
#include <cmath>

namespace trasor {

namespace {

// The noise that a route's legs may gather together before a centimetre stops being told for
// sure: well below the half centimetre at which a length would round to the wrong one.
constexpr long double kMostNoise = 0.004L;
// Bounds closer than this to the centimetre below are not lifted, for the rounding of the sums.
constexpr long double kRounding = 1e-9L;

}  // namespace

// A route leaves every stop once, so its length strays at most the sum over the stops of the
// farthest that a cost out of it strays.
long double CentimetreFloor::NoiseOf(const TourCosts& costs) {
  long double noise = 0;
  for (int i = 0; i < costs.Stops(); ++i) {
    long double farthest = 0;
    for (int j = 0; j < costs.Stops(); ++j) {
      const long double metres = costs(i, j);
      farthest = std::max(farthest, std::fabs(metres - std::round(metres * 100) / 100));
    }
    noise += farthest;
  }
  return noise;
}

CentimetreFloor::CentimetreFloor(const TourCosts& costs, double bound)
    : CentimetreFloor(std::isfinite(bound) ? NoiseOf(costs) : 0.0L, bound) {}

CentimetreFloor::CentimetreFloor(long double noise, double bound) : metres_(bound) {
  if (!std::isfinite(bound))
    return;
  if (noise > kMostNoise)
    return;
  onGrid_ = true;
  centimetres_ = static_cast<long long>(std::ceil((bound - noise) * 100 - kRounding));
  metres_ = std::max(bound, static_cast<double>(centimetres_ / 100.0L - noise));
}

bool CentimetreFloor::Reaches(double routeMetres) const {
  if (!onGrid_)
    return metres_ >= routeMetres - 1e-6;
  return std::llround(static_cast<long double>(routeMetres) * 100) <= centimetres_;
}

}  // namespace trasor
