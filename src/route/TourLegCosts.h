#pragma once

#include <optional>
#include <vector>

#include "route/uPozice.h"
#include "warehouse/DistanceTerms.h"
#include "warehouse/uMapa.h"

namespace trasor {

// Costs of the legs that the tour between aisles prices, remembered for one run of the tour.
// A map distance is the warehouse's own arithmetic (MapMetres) on the two map places and the two
// slots: each place's coordinates are read from the map once, each node's map place once.
// The distance from the start position is computed once per node.
class TourLegCosts {
 public:
  TourLegCosts(const TSeznamm& map, const TSeznamp& positions);
  float MapDistance(int a, int b);
  float StartDistance(int a);

 private:
  int MapIndexOf(int node);
  const MapPoint& MapPointAt(int place);

  const TSeznamm& map_;
  const TSeznamp& positions_;
  int start_;
  std::vector<int> mapIndex_;  // per node; kUnknown until looked up
  std::vector<float> startDistance_;
  std::vector<bool> startKnown_;
  std::vector<std::optional<MapPoint>> mapPoint_;  // per map place; read on first use
};

}  // namespace trasor
