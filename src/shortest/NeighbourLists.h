#pragma once

#include <vector>

#include "shortest/StopCosts.h"

namespace trasor {

struct Neighbour {
  int stop = 0;
  double metres = 0;
};

// For every stop its nearest stops both ways: the ones it walks to most cheaply (successors) and
// the ones that walk to it most cheaply (predecessors), ascending by metres, equal metres by stop
// number. The lists are exact: every stop left out of a full list lies at least as far as the
// list's last one - which lets a lower bound stand in for the edges it never looks at.
struct NeighbourLists {
  std::vector<std::vector<Neighbour>> successors;
  std::vector<std::vector<Neighbour>> predecessors;

  // Metres below which no stop is missing from the stop's list; infinity when the list holds
  // every other stop.
  double SuccessorReach(int stop) const;
  double PredecessorReach(int stop) const;
  int Wanted() const { return wanted; }

  int wanted = 0;  // the length asked for
};

// By looking at every pair: for small batches and for costs without a layout.
NeighbourLists NearestNeighbours(const StopCosts& costs, int count);

// The lists for the open path: walking back to the start costs nothing there, so the start comes
// first among every stop's successors, and any stops may precede it.
NeighbourLists OpenPathNeighbours(const NeighbourLists& roundTrip);

// Orders the found neighbours of one stop and keeps the `count` nearest: the selection both
// methods share, so that they give the same lists.
void KeepNearest(std::vector<Neighbour>& found, int count);

}  // namespace trasor
