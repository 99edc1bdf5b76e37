#include "shortest/CentimetreFloor.h"

#include <algorithm>
#include <cmath>

namespace trasor {

namespace {

// The noise that a route's legs may gather together before a centimetre stops being told for
// sure: a tenth of one.
constexpr long double kMostNoise = 0.001L;
// Bounds closer than this to the centimetre below are not lifted, for the rounding of the sums.
constexpr long double kRounding = 1e-9L;

// How far the costs stray from whole centimetres at most, over every pair.
long double CentimetreNoise(const TourCosts& costs) {
  long double noise = 0;
  for (int i = 0; i < costs.Stops(); ++i) {
    for (int j = 0; j < costs.Stops(); ++j) {
      const long double metres = costs(i, j);
      noise = std::max(noise, std::fabs(metres - std::round(metres * 100) / 100));
    }
  }
  return noise;
}

}  // namespace

CentimetreFloor::CentimetreFloor(const TourCosts& costs, double bound) : metres_(bound) {
  if (!std::isfinite(bound))
    return;
  // A route has as many legs as stops; each brings at most the noise of one cost.
  const long double noise = CentimetreNoise(costs) * costs.Stops();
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
