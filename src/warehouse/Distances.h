#pragma once

#include <string>

#include "warehouse/uMapa.h"

namespace trasor {

// Walking distances in metres, computed in long double and rounded to float exactly where the
// warehouse's distance model rounds (the planner compares them with thresholds).

// Between two boundary places through the map coordinates. Both map keys must be in the map;
// otherwise InternalError (nothing reads outside the map).
float MapDistance(const TSeznamm& map, const std::string& a, const std::string& b);

// Walking metres from a to b inside one aisle, across to the other rack row when the rows differ.
float AisleDistance(const std::string& a, const std::string& b);

// The along-row part of AisleDistance alone (no row allowance, no slot part): how far a lies from
// `exit` along the aisle. This is the distance of a node to its aisle's exit node.
float AlongAisleDistance(const std::string& a, const std::string& exit);

// |Z(start) - Z(a)| from the map; both keys must be in the map, otherwise InternalError.
float StartDistance(const TSeznamm& map, const std::string& start, const std::string& a);

}  // namespace trasor
