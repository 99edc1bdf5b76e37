/*
 * Builds the matrix form of stop costs, and checks and prices tours over any StopCosts. Set checks
 * its indices, while reads rely on the caller. TourLength runs CheckTour first, so its sum meets
 * valid stops only.
 */
#include "shortest/TourCosts.h"

#include "data/Errors.h"
#include "data/NumberText.h"

namespace trasor {

TourCosts::TourCosts(int stops)
    : stops_(stops),
      metres_(static_cast<std::size_t>(stops) * static_cast<std::size_t>(stops), 0.0) {
  if (stops < 1)
    throw InternalError("a tour needs its start");
}

void TourCosts::Set(int from, int to, double metres) {
  if (from < 0 || from >= stops_ || to < 0 || to >= stops_)
    throw InternalError("tour stop out of range");
  // One row per stop left: among 4 stops, 2 to 3 lies at 2 * 4 + 3 = 11.
  metres_[static_cast<std::size_t>(from) * static_cast<std::size_t>(stops_) +
          static_cast<std::size_t>(to)] = metres;
}

TourCosts TourCosts::Of(const StopCosts& costs) {
  TourCosts matrix(costs.Stops());
  for (int from = 0; from < costs.Stops(); ++from) {
    for (int to = 0; to < costs.Stops(); ++to)
      matrix.Set(from, to, costs(from, to));
  }
  return matrix;
}

TourCosts OpenPathCosts(const TourCosts& roundTrip) {
  TourCosts open = roundTrip;
  // A tour enters stop 0 only on its closing edge, so its other edges keep their price.
  for (int from = 0; from < open.Stops(); ++from)
    open.Set(from, 0, 0.0);
  return open;
}

void CheckTour(const StopCosts& costs, const std::vector<int>& tour) {
  if (static_cast<int>(tour.size()) != costs.Stops() || tour.front() != 0)
    throw InternalError("a tour must list all " + FormatInt(costs.Stops()) +
                        " stops from the start");
  std::vector<char> seen(tour.size(), 0);
  for (const int stop : tour) {
    // The range test must come before the lookup in seen. As the length already matches, no repeat
    // means no stop is missing.
    if (stop < 0 || stop >= costs.Stops() || seen[static_cast<std::size_t>(stop)])
      throw InternalError("a tour must list every stop once");
    seen[static_cast<std::size_t>(stop)] = 1;
  }
}

double TourLength(const StopCosts& costs, const std::vector<int>& tour) {
  CheckTour(costs, tour);
  double metres = 0;
  // The modulus closes the tour: of 3 stops, i = 2 pairs with tour[0].
  for (std::size_t i = 0; i < tour.size(); ++i)
    metres += costs(tour[i], tour[(i + 1) % tour.size()]);
  return metres;
}

}  // namespace trasor
