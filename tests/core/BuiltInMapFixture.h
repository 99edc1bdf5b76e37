#pragma once

#include <string>

#include "warehouse/BuiltInMap.h"
#include "warehouse/uMapa.h"

namespace trasor::testing {

// The boundary map as the planner holds it, without a planner around it.
inline TSeznamm BuiltInMapList() {
  TSeznamm map;
  for (const BuiltInMapRow& row : kBuiltInMap) {
    map.AddMapa(std::string(row.pozice), std::string(row.souradniceZ), std::string(row.souradniceX),
                std::string(row.posunZ));
  }
  return map;
}

}  // namespace trasor::testing
