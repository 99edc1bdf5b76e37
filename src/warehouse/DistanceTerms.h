#pragma once

namespace trasor {

// The arithmetic of the warehouse's distance model on values already read from the addresses and
// the map, in long double and rounded to float exactly where the model rounds: the planner
// compares the results with thresholds, so every caller must get them to the last bit. The
// planner's distances (Distances.h) read texts and call these; the shortest-route engine calls
// them on places it has read once.

// Metres along a rack row from the place (section, level) to the place (targetSection,
// targetLevel) of the same row, level numbers 1 to 3.
float AlongRowMetres(int section, int level, int targetSection, int targetLevel);

// AisleDistance from its parts: the along-row metres to the target place, whether the two places
// lie on different rack rows (3.2 m to cross), and the slots of both places (1.75 m a step).
float AisleMetres(float alongRow, bool otherRow, int slotA, int slotB);

// A place of the boundary map as MapDistance reads it: coordinates and Z shift in metres.
struct MapPoint {
  long double z = 0;
  long double x = 0;
  long double shift = 0;
};

// MapDistance from the two places' map points and slots (1 m a slot step).
float MapMetres(const MapPoint& a, int slotA, const MapPoint& b, int slotB);

}  // namespace trasor
