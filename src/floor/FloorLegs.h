#pragma once

#include <vector>

#include "floor/FloorGeometry.h"
#include "floor/FloorPoint.h"

namespace trasor {

// Appends the floor path of one route leg, from the place `from` (where `line` already ends) to
// the place `to`, drawn the way the distances price it:
// - inside one aisle, along the rack row's face while the leg stays on one row (the distance
//   counts the place steps alone), and across by the aisle's walking line when it changes rows
//   (the distance adds the crossing);
// - otherwise rectilinear from place to place, as the map distance adds the differences in x and
//   z: out to the aisle's walking line, along it (x), then along z at the target's x, which is the
//   row ends' side of the cross aisle.
// The distances' slot term (the height of a place) has no floor path and is not drawn.
void AppendLeg(const FloorPlace& from, const FloorPlace& to, std::vector<FloorPoint>& line);

// Metres along a polyline.
double PolylineLengthM(const std::vector<FloorPoint>& line);

}  // namespace trasor
