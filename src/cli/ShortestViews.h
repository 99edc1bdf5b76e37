#pragma once

#include "app/GridView.h"
#include "data/uData.h"
#include "route/ShortestRoute.h"

namespace trasor::cli {

// A shortest path in the route view's columns: its place, the position, the aisle, and the
// walking distance of the leg that reaches it (metres, to the centimetre).
GridView ShortestPathView(const ShortestPath& path);

// The batch lines in the order in which the path first reaches their positions; lines at one
// position keep their route order, and lines whose position the path does not reach come last.
TSeznamd LinesAlong(const TSeznamd& lines, const ShortestPath& path);

}  // namespace trasor::cli
