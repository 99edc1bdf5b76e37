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
// number. The lists hold the `wanted` nearest exactly, and may hold more (the nearest of every
// aisle, see NearestNeighboursOnLayout); every stop left out lies at least `reach` away - which
// lets a lower bound stand in for the edges it never looks at.
struct NeighbourLists {
  std::vector<std::vector<Neighbour>> successors;
  std::vector<std::vector<Neighbour>> predecessors;
  // Per stop: metres below which no stop is missing from its list; infinity when the list holds
  // every other stop.
  std::vector<double> successorReach;
  std::vector<double> predecessorReach;

  double SuccessorReach(int stop) const { return successorReach[static_cast<std::size_t>(stop)]; }
  double PredecessorReach(int stop) const {
    return predecessorReach[static_cast<std::size_t>(stop)];
  }

  int wanted = 0;  // the nearest this many are in every list
};

// By looking at every pair: for small batches and for costs without a layout.
NeighbourLists NearestNeighbours(const StopCosts& costs, int count);

// The lists for the open path: walking back to the start costs nothing there, so the start comes
// first among every stop's successors, and any stops may precede it.
NeighbourLists OpenPathNeighbours(const NeighbourLists& roundTrip);

// Orders the found neighbours of one stop and keeps the `count` nearest: the selection both
// methods share, so that they give the same lists.
void KeepNearest(std::vector<Neighbour>& found, int count);

// The reach of a list of the `wanted` nearest out of `others` stops.
double ReachOf(const std::vector<Neighbour>& nearest, int wanted, int others);

}  // namespace trasor
