#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "route/uPozice.h"
#include "warehouse/uMapa.h"

namespace trasor {

// Costs of the legs that the tour between aisles prices, remembered for one run of the tour.
// A map distance depends only on the two map places and on how far apart the two slots are, so
// it is computed once per (place, place, slot difference) by the warehouse's own MapDistance.
// The distance from the start position is computed once per node.
class TourLegCosts {
 public:
  TourLegCosts(const TSeznamm& map, const TSeznamp& positions);
  float MapDistance(int a, int b);
  float StartDistance(int a);

 private:
  int MapIndexOf(int node);

  const TSeznamm& map_;
  const TSeznamp& positions_;
  int start_;
  std::vector<int> mapIndex_;  // per node; kUnknown until looked up
  std::vector<float> startDistance_;
  std::vector<bool> startKnown_;
  std::unordered_map<std::uint64_t, float> mapDistance_;
};

}  // namespace trasor
