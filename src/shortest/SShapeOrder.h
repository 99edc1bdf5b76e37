#pragma once

#include <string>
#include <vector>

#include "warehouse/uMapa.h"

namespace trasor {

// The positions of the aisles in S-shape order: the aisles from the one nearest the start
// position (smallest Z) to the farthest, each walked from end to end, the first away from the
// start's side (X 0) and every next one back the other way. Positions outside the aisles are
// left out; whoever needs them inserts them.
std::vector<std::string> SShapeOrder(const TSeznamm& map,
                                     const std::vector<std::string>& positions);

}  // namespace trasor
