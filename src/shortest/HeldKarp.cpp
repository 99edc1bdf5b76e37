/*
 * Fills one table of cheapest paths over subsets of positions and reads both tours from its last
 * row. FillTable must finish before that row is read: it seeds the paths of one position and
 * extends them forward, noting each predecessor. SolveHeldKarp then picks the best end for each
 * tour, and TraceBack follows the predecessors from there to the start. Stop 0 is never part of a
 * mask; it only enters through the first leg, the leg home and the front of the tour.
 */
#include "shortest/HeldKarp.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "data/Errors.h"
#include "data/NumberText.h"

namespace trasor {

namespace {

constexpr double kUnset = std::numeric_limits<double>::infinity();

// best[mask * n + j]: metres of the cheapest path from the start through exactly the positions
// in mask (position k is bit k, stop k + 1) that ends at position j.
class SubsetTable {
 public:
  explicit SubsetTable(int positions)
      : n_(positions),
        best_((std::size_t{1} << positions) * static_cast<std::size_t>(positions), kUnset),
        previous_(best_.size(), -1) {}

  double& Best(std::uint32_t mask, int j) { return best_[Index(mask, j)]; }
  std::int8_t& Previous(std::uint32_t mask, int j) { return previous_[Index(mask, j)]; }

 private:
  // With n = 3, mask 5 (positions 0 and 2) and j = 2 the index is 5 * 3 + 2 = 17.
  std::size_t Index(std::uint32_t mask, int j) const {
    return static_cast<std::size_t>(mask) * static_cast<std::size_t>(n_) +
           static_cast<std::size_t>(j);
  }

  int n_;
  // Must stay declared before previous_, whose size is taken from it during construction.
  std::vector<double> best_;
  // A byte is enough, since the limit of 16 keeps positions at 15 or below; -1 marks the first
  // position of a path.
  std::vector<std::int8_t> previous_;
};

// Subsets in increasing order, so every subset is complete before it is extended. The costs are
// copied into a compact matrix and the positions in and out of a subset are walked by their bits.
void FillTable(const TourCosts& costs, int n, SubsetTable& table) {
  std::vector<double> cost(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    // The predecessor of these seed states stays -1, which is what ends TraceBack.
    table.Best(std::uint32_t{1} << j, j) = costs(0, j + 1);
    for (int k = 0; k < n; ++k)
      cost[static_cast<std::size_t>(j * n + k)] = costs(j + 1, k + 1);
  }
  const std::uint32_t full = (std::uint32_t{1} << n) - 1;
  for (std::uint32_t mask = 1; mask <= full; ++mask) {
    const std::uint32_t outside = full & ~mask;
    // Clearing the lowest set bit each time visits the members in ascending order: mask 5 gives j
    // = 0, then j = 2.
    for (std::uint32_t in = mask; in != 0; in &= in - 1) {
      const int j = std::countr_zero(in);
      const double here = table.Best(mask, j);
      if (here == kUnset)
        continue;
      const double* fromJ = &cost[static_cast<std::size_t>(j * n)];
      for (std::uint32_t out = outside; out != 0; out &= out - 1) {
        const int k = std::countr_zero(out);
        const std::uint32_t bit = std::uint32_t{1} << k;
        const double through = here + fromJ[k];
        double& there = table.Best(mask | bit, k);
        // The state for k is fed from one subset only, the target without k, so on equal sums the
        // lowest j stays.
        if (through < there) {
          there = through;
          table.Previous(mask | bit, k) = static_cast<std::int8_t>(j);
        }
      }
    }
  }
}

std::vector<int> TraceBack(SubsetTable& table, int n, int last) {
  std::vector<int> reversed;
  std::uint32_t mask = (std::uint32_t{1} << n) - 1;
  int j = last;
  while (j >= 0) {
    reversed.push_back(j + 1);
    // The predecessor is stored under the mask that still contains j, so it has to be read before
    // the bit is cleared. With n = 3, last = 1 and predecessors 2, 0 and -1, the masks are 7, 5
    // and 1 and the tour becomes 0, 1, 3, 2.
    const int previous = table.Previous(mask, j);
    mask &= ~(std::uint32_t{1} << j);
    j = previous;
  }
  std::vector<int> tour{0};
  tour.insert(tour.end(), reversed.rbegin(), reversed.rend());
  return tour;
}

}  // namespace

ExactTours SolveHeldKarp(const TourCosts& costs) {
  const int n = costs.Stops() - 1;
  // Checked before the table is allocated, because its size doubles and more with each position.
  if (n > kHeldKarpLimit)
    throw InternalError("Held-Karp limited to " + FormatInt(kHeldKarpLimit) + " positions, not " +
                        FormatInt(n));
  ExactTours exact;
  // Without positions there is no last one to trace back from.
  if (n == 0) {
    exact.open = exact.roundTrip = {0};
    exact.openMetres = 0;
    exact.roundTripMetres = costs(0, 0);
    return exact;
  }
  SubsetTable table(n);
  FillTable(costs, n, table);
  const std::uint32_t full = (std::uint32_t{1} << n) - 1;
  int openLast = 0;
  int roundLast = 0;
  exact.openMetres = kUnset;
  exact.roundTripMetres = kUnset;
  for (int j = 0; j < n; ++j) {
    const double path = table.Best(full, j);
    if (path < exact.openMetres) {
      exact.openMetres = path;
      openLast = j;
    }
    // The leg home can change which end is best: paths of 10 and 12 metres with 9 and 3 metres
    // home give an open path of 10 but a round trip of 15. Hence two separate ends are kept.
    const double trip = path + costs(j + 1, 0);
    if (trip < exact.roundTripMetres) {
      exact.roundTripMetres = trip;
      roundLast = j;
    }
  }
  exact.open = TraceBack(table, n, openLast);
  exact.roundTrip = TraceBack(table, n, roundLast);
  return exact;
}

}  // namespace trasor
