#pragma once

#include <cstddef>
#include <vector>

#include "shortest/StopCosts.h"

namespace trasor {

// Stop costs held as a matrix: for the exact solver, which reads every pair many times over, and
// for tests with costs of their own. An open path is priced as a tour whose costs back to stop 0
// are all 0 (OpenPathCosts).
class TourCosts final : public StopCosts {
 public:
  explicit TourCosts(int stops);
  // The matrix of any costs (a few positions only: it holds stops x stops values).
  static TourCosts Of(const StopCosts& costs);

  int Stops() const override { return stops_; }
  double operator()(int from, int to) const override {
    return metres_[static_cast<std::size_t>(from) * static_cast<std::size_t>(stops_) +
                   static_cast<std::size_t>(to)];
  }
  void Set(int from, int to, double metres);

 private:
  int stops_;
  std::vector<double> metres_;
};

// The same costs with every walk back to the start free: a tour under them costs what the open
// path through its stops costs.
TourCosts OpenPathCosts(const TourCosts& roundTrip);

// The cost of a tour, the walk back to stop 0 included. Throws InternalError unless the tour lists
// every stop once, starting with 0.
double TourLength(const StopCosts& costs, const std::vector<int>& tour);

// Throws InternalError unless the tour lists every stop of the costs once, beginning with 0.
void CheckTour(const StopCosts& costs, const std::vector<int>& tour);

}  // namespace trasor
