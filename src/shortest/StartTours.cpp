#include "shortest/StartTours.h"

#include <limits>

#include "data/Errors.h"

namespace trasor {

namespace {

constexpr double kNothing = std::numeric_limits<double>::infinity();

std::vector<char> VisitedStops(const TourCosts& costs, const std::vector<int>& tour) {
  std::vector<char> visited(static_cast<std::size_t>(costs.Stops()), 0);
  for (const int stop : tour) {
    if (stop < 0 || stop >= costs.Stops() || visited[static_cast<std::size_t>(stop)])
      throw InternalError("a partial tour must list distinct stops");
    visited[static_cast<std::size_t>(stop)] = 1;
  }
  return visited;
}

}  // namespace

std::vector<int> CompleteByCheapestInsertion(const TourCosts& costs, std::vector<int> partial) {
  if (partial.empty() || partial.front() != 0)
    throw InternalError("a partial tour starts with stop 0");
  const std::vector<char> visited = VisitedStops(costs, partial);
  for (int stop = 1; stop < costs.Stops(); ++stop) {
    if (visited[static_cast<std::size_t>(stop)])
      continue;
    double cheapest = kNothing;
    std::size_t after = 0;
    for (std::size_t i = 0; i < partial.size(); ++i) {
      const int x = partial[i];
      const int y = partial[(i + 1) % partial.size()];
      const double added = costs(x, stop) + costs(stop, y) - costs(x, y);
      if (added < cheapest) {
        cheapest = added;
        after = i;
      }
    }
    partial.insert(partial.begin() + static_cast<std::ptrdiff_t>(after) + 1, stop);
  }
  return partial;
}

std::vector<int> NearestNeighbourTour(const TourCosts& costs) {
  std::vector<int> tour{0};
  std::vector<char> visited(static_cast<std::size_t>(costs.Stops()), 0);
  visited[0] = 1;
  while (static_cast<int>(tour.size()) < costs.Stops()) {
    int nearest = -1;
    for (int stop = 1; stop < costs.Stops(); ++stop) {
      if (!visited[static_cast<std::size_t>(stop)] &&
          (nearest < 0 || costs(tour.back(), stop) < costs(tour.back(), nearest)))
        nearest = stop;
    }
    visited[static_cast<std::size_t>(nearest)] = 1;
    tour.push_back(nearest);
  }
  return tour;
}

}  // namespace trasor
