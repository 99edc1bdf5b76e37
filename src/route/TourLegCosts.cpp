/*
 * Prices legs for the tour and remembers the results, so pricing the same leg again skips the
 * warehouse's distance functions. A map leg goes from node to map place to a packed key in one
 * hash table, while start legs sit in a vector by node.
 */
#include "route/TourLegCosts.h"

#include <cstdlib>

#include "data/NoneMarker.h"
#include "warehouse/Address.h"
#include "warehouse/Distances.h"

namespace trasor {

namespace {

constexpr const char* kStartPosition = "08-07-01c";
constexpr int kUnknown = -1;

}  // namespace

// The vectors take their length here, so a node appended later makes the at() calls throw.
TourLegCosts::TourLegCosts(const TSeznamm& map, const TSeznamp& positions)
    : map_(map),
      positions_(positions),
      start_(positions.IndexOfPozice(kStartPosition)),
      mapIndex_(static_cast<std::size_t>(positions.Count()), kUnknown),
      startDistance_(static_cast<std::size_t>(positions.Count()), 0.0f),
      startKnown_(static_cast<std::size_t>(positions.Count()), false) {}

int TourLegCosts::MapIndexOf(int node) {
  int& index = mapIndex_.at(static_cast<std::size_t>(node));
  // A lookup that yields kNone is stored too and not repeated.
  if (index == kUnknown)
    index = map_.IndexOfPozice(MapKeyOf(positions_.GetPozice(node)));
  return index;
}

float TourLegCosts::MapDistance(int a, int b) {
  const int placeA = MapIndexOf(a);
  const int placeB = MapIndexOf(b);
  if (placeA == kNone || placeB == kNone) {
    // No map place: the warehouse's function refuses it with its own message.
    return trasor::MapDistance(map_, positions_.GetPozice(a), positions_.GetPozice(b));
  }
  const long long slotGap =
      std::llabs(static_cast<long long>(positions_.NodeSlot(a)) - positions_.NodeSlot(b));
  // Places 3 and 5 with slots 4 and 2 give 3 * 2^40 + 5 * 2^20 + 2. The order of the places
  // counts, so the way back has its own entry.
  const std::uint64_t key = (static_cast<std::uint64_t>(placeA) << 40) |
                            (static_cast<std::uint64_t>(placeB) << 20) |
                            static_cast<std::uint64_t>(slotGap & 0xFFFFF);
  const auto found = mapDistance_.find(key);
  if (found != mapDistance_.end())
    return found->second;
  const float distance =
      trasor::MapDistance(map_, positions_.GetPozice(a), positions_.GetPozice(b));
  mapDistance_.emplace(key, distance);
  return distance;
}

float TourLegCosts::StartDistance(int a) {
  const std::size_t i = static_cast<std::size_t>(a);
  if (!startKnown_.at(i)) {
    startDistance_[i] =
        trasor::StartDistance(map_, positions_.GetPozice(start_), positions_.GetPozice(a));
    startKnown_[i] = true;
  }
  return startDistance_[i];
}

}  // namespace trasor
