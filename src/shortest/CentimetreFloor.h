#pragma once

#include "shortest/TourCosts.h"

namespace trasor {

// Walks are measured in whole centimetres, held as sums of single-precision legs: every cost lies
// within a few millionths of a metre of a centimetre. A route's length then does too, so a lower
// bound may be lifted to the next centimetre, less that noise, and a route is as short as any
// once the bound's centimetre reaches its own: the walks themselves are whole centimetres, the
// noise is only their arithmetic.
class CentimetreFloor {
 public:
  // `bound` is a lower bound on every route under `costs`.
  CentimetreFloor(const TourCosts& costs, double bound);
  // The same with the costs' noise (NoiseOf) worked out once, for many bounds on the same costs.
  CentimetreFloor(long double noise, double bound);

  // How far a route's length under the costs may stray from whole centimetres.
  static long double NoiseOf(const TourCosts& costs);

  // The bound lifted to the centimetre where the costs allow it, else the bound itself.
  double Metres() const { return metres_; }
  // True when no route is shorter than one of `routeMetres` in whole centimetres.
  bool Reaches(double routeMetres) const;

 private:
  double metres_;
  bool onGrid_ = false;
  long long centimetres_ = 0;  // no route is shorter than this many centimetres
};

}  // namespace trasor
