/*
 * Builds full tours beginning with stop 0, either by completing a partial tour or by growing one
 * from stop 0 alone. Both insertion methods first have VisitedStops reject a malformed partial
 * tour, then place the missing stops one by one, each priced against a tour that already holds
 * those placed before it. One scans a plain vector; the other works on a TourRing and reads the
 * order back at the end. Stops already placed keep their relative order.
 */
#include "shortest/StartTours.h"

#include <limits>

#include "data/Errors.h"

namespace trasor {

namespace {

constexpr double kNothing = std::numeric_limits<double>::infinity();

std::vector<char> VisitedStops(const StopCosts& costs, const std::vector<int>& tour) {
  if (tour.empty() || tour.front() != 0)
    throw InternalError("a partial tour starts with stop 0");
  std::vector<char> visited(static_cast<std::size_t>(costs.Stops()), 0);
  for (const int stop : tour) {
    if (stop < 0 || stop >= costs.Stops() || visited[static_cast<std::size_t>(stop)])
      throw InternalError("a partial tour must list distinct stops");
    visited[static_cast<std::size_t>(stop)] = 1;
  }
  return visited;
}

// The tour as a ring of successor and predecessor links, so a stop goes in in O(1).
class TourRing {
 public:
  // The modulo closes the ring, so a partial tour of just stop 0 links 0 to itself. Stops left at
  // -1 are not in the ring, which is what Holds tests.
  TourRing(int stops, const std::vector<int>& partial)
      : next_(static_cast<std::size_t>(stops), -1), previous_(next_) {
    for (std::size_t i = 0; i < partial.size(); ++i) {
      const int x = partial[i];
      const int y = partial[(i + 1) % partial.size()];
      next_[static_cast<std::size_t>(x)] = y;
      previous_[static_cast<std::size_t>(y)] = x;
    }
  }
  bool Holds(int stop) const { return next_[static_cast<std::size_t>(stop)] >= 0; }
  int Next(int stop) const { return next_[static_cast<std::size_t>(stop)]; }
  int Previous(int stop) const { return previous_[static_cast<std::size_t>(stop)]; }
  void InsertAfter(int x, int stop) {
    // The old successor must be read before the link from x is overwritten. With x its own
    // successor, the result is a ring of two.
    const int y = Next(x);
    next_[static_cast<std::size_t>(x)] = stop;
    previous_[static_cast<std::size_t>(stop)] = x;
    next_[static_cast<std::size_t>(stop)] = y;
    previous_[static_cast<std::size_t>(y)] = stop;
  }
  std::vector<int> FromStart() const {
    std::vector<int> tour{0};
    for (int x = Next(0); x != 0; x = Next(x))
      tour.push_back(x);
    return tour;
  }

 private:
  std::vector<int> next_;
  std::vector<int> previous_;
};

}  // namespace

std::vector<int> CompleteByCheapestInsertion(const StopCosts& costs, std::vector<int> partial) {
  const std::vector<char> visited = VisitedStops(costs, partial);
  for (int stop = 1; stop < costs.Stops(); ++stop) {
    if (visited[static_cast<std::size_t>(stop)])
      continue;
    double cheapest = kNothing;
    std::size_t after = 0;
    for (std::size_t i = 0; i < partial.size(); ++i) {
      const int x = partial[i];
      const int y = partial[(i + 1) % partial.size()];
      // The edge x to y gives way to two edges: with costs 4 and 5 for the new ones and 6 for the
      // old, the stop adds 3. Costs depend on direction, so the argument order matters.
      const double added = costs(x, stop) + costs(stop, y) - costs(x, y);
      if (added < cheapest) {
        cheapest = added;
        after = i;
      }
    }
    // Inserting behind index `after` keeps stop 0 in front; after the last index it appends, which
    // is the place on the closing edge.
    partial.insert(partial.begin() + static_cast<std::ptrdiff_t>(after) + 1, stop);
  }
  return partial;
}

std::vector<int> CompleteByNeighbourInsertion(const StopCosts& costs, const NeighbourLists& lists,
                                              std::vector<int> partial) {
  const std::vector<char> visited = VisitedStops(costs, partial);
  TourRing ring(costs.Stops(), partial);
  for (int stop = 1; stop < costs.Stops(); ++stop) {
    if (visited[static_cast<std::size_t>(stop)])
      continue;
    double cheapest = kNothing;
    int after = -1;
    const auto consider = [&](int x) {
      const int y = ring.Next(x);
      const double added = costs(x, stop) + costs(stop, y) - costs(x, y);
      if (added < cheapest) {
        cheapest = added;
        after = x;
      }
    };
    for (const Neighbour& before : lists.predecessors[static_cast<std::size_t>(stop)]) {
      if (ring.Holds(before.stop))
        consider(before.stop);
    }
    for (const Neighbour& next : lists.successors[static_cast<std::size_t>(stop)]) {
      // To lead on to this neighbour the stop must go just before it, so the place tried is the
      // one after its predecessor.
      if (ring.Holds(next.stop))
        consider(ring.Previous(next.stop));
    }
    // No listed neighbour gave a place, so the whole ring is walked once from stop 0, which it
    // holds from the outset.
    if (after < 0) {
      int x = 0;
      do {
        consider(x);
        x = ring.Next(x);
      } while (x != 0);
    }
    ring.InsertAfter(after, stop);
  }
  return ring.FromStart();
}

std::vector<int> NearestNeighbourTour(const StopCosts& costs) {
  std::vector<int> tour{0};
  std::vector<char> visited(static_cast<std::size_t>(costs.Stops()), 0);
  visited[0] = 1;
  while (static_cast<int>(tour.size()) < costs.Stops()) {
    int nearest = -1;
    double nearestMetres = kNothing;
    for (int stop = 1; stop < costs.Stops(); ++stop) {
      if (visited[static_cast<std::size_t>(stop)])
        continue;
      const double metres = costs(tour.back(), stop);
      // The first unvisited stop is taken whatever its cost, so `nearest` is a valid index even if
      // that cost is infinite.
      if (nearest < 0 || metres < nearestMetres) {
        nearest = stop;
        nearestMetres = metres;
      }
    }
    visited[static_cast<std::size_t>(nearest)] = 1;
    tour.push_back(nearest);
  }
  return tour;
}

}  // namespace trasor
