#pragma once

#include <cstddef>
#include <vector>

namespace trasor {

// Walking metres between the stops of a tour, from stop i to stop j (not symmetric). Stop 0 is
// the start; a tour is the list of all stops beginning with 0 and returns to 0 after its last
// stop. An open path is priced as a tour whose costs back to stop 0 are all 0 (OpenPathCosts).
class TourCosts {
 public:
  explicit TourCosts(int stops);

  int Stops() const { return stops_; }
  double operator()(int from, int to) const {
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
double TourLength(const TourCosts& costs, const std::vector<int>& tour);

// Throws InternalError unless the tour lists every stop of the costs once, beginning with 0.
void CheckTour(const TourCosts& costs, const std::vector<int>& tour);

}  // namespace trasor
