#include "route/AisleLegCosts.h"

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "warehouse/Distances.h"

namespace trasor {

namespace {

float Single(long double value) {
  return static_cast<float>(value);
}

}  // namespace

AisleLegCosts::AisleLegCosts(const TSeznamp& positions, const std::vector<int>& aisleNodes) {
  std::map<std::tuple<int, int, int>, int> places;
  for (const int node : aisleNodes) {
    const int row = positions.NodeRow(node);
    const auto key = std::make_tuple(row, positions.NodeSection(node), positions.NodeLevel(node));
    const auto [it, added] = places.emplace(key, static_cast<int>(placeAddress_.size()));
    if (added)
      placeAddress_.push_back(positions.GetPozice(node));
    row_.push_back(row);
    slot_.push_back(positions.NodeSlot(node));
    place_.push_back(it->second);
  }
  along_.assign(placeAddress_.size() * placeAddress_.size(),
                std::numeric_limits<float>::quiet_NaN());
  // The gap alone decides the slot part; the warehouse's slots lie at most a few apart.
  constexpr int kNearSlots = 32;
  for (int gap = 0; gap < kNearSlots; ++gap)
    slotPart_.push_back(SlotPart(gap, 0));
}

float AisleLegCosts::SlotPart(int slotA, int slotB) {
  return Single(std::fabs(static_cast<long double>(slotA) - slotB) * kSlotStep);
}

float AisleLegCosts::Along(int a, int exit) {
  const std::size_t placeA = static_cast<std::size_t>(place_.at(static_cast<std::size_t>(a)));
  const std::size_t placeB = static_cast<std::size_t>(place_.at(static_cast<std::size_t>(exit)));
  return AlongPlaces(placeA, placeB);
}

float AisleLegCosts::ComputeAlong(std::size_t placeA, std::size_t placeB) {
  float& along = along_[placeA * placeAddress_.size() + placeB];
  along = AlongAisleDistance(placeAddress_[placeA], placeAddress_[placeB]);
  return along;
}

}  // namespace trasor
