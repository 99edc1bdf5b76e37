#pragma once

#include <vector>

#include "data/ProgressHook.h"
#include "shortest/TourCosts.h"

namespace trasor {

// Stops up to which the proof holds the costs as a dense matrix (stops x stops doubles) and
// builds its trees over every pair: beyond, a tree costs more than the proof can buy.
inline constexpr int kProofStopLimit = 201;

struct ProofOptions {
  bool openPath = false;  // a path from stop 0 that ends anywhere, instead of a round trip
  // Work the proof may do, counted in matrix cells its trees look at; 0: the bound at the root
  // alone, no branching. The count, never the clock, ends the proof, so the same batch gives the
  // same result on every machine.
  long long work = 0;
  const ProgressHook* progress = nullptr;  // a stop ends the proof with what it has so far
  double progressFrom = 0;                 // share of the whole work done when the proof begins
  double progressSpan = 1;                 // share of the whole work that the proof stands for
};

struct ProofResult {
  std::vector<int> tour;  // the shortest route known: the one given, or a shorter one found
  double metres = 0;      // its length under the directed costs
  // No route of the kind is shorter than this: the proven optimum when `proven`, else the bound
  // at the root of the search.
  double lowerBound = 0;
  bool proven = false;  // the search was completed: `tour` is a shortest route
  long long workDone = 0;
};

// Proves a route the shortest, or finds a shorter one and proves that, by branch and bound on the
// Held-Karp bound (Held, Karp; Volgenant, Jonker): a minimum 1-tree under node penalties that
// subgradient steps raise, over the cheaper direction of every pair, which no directed route can
// beat. Branches include or exclude edges of a stop that the tree uses more than twice. A tree
// that is a route but whose directed length is longer than its undirected one still bounds its
// branch only from below, so its branch is split into the routes without each of its edges in
// turn; the directed length of every such route is measured, and a shorter one becomes the
// route to beat.
//
// `incumbent` lists every stop once from 0, `incumbentMetres` its length under the costs (of the
// kind asked for: the walk back to 0 free for the open path).
ProofResult ProveShortestTour(const TourCosts& costs, std::vector<int> incumbent,
                              double incumbentMetres, const ProofOptions& options);

}  // namespace trasor
