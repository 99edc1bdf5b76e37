/*
 * Numbers the distinct places of an aisle's nodes and keeps a square table of along-row metres
 * between them. The constructor sizes the table but leaves it unfilled. WalksFrom and Along both
 * go through AlongRow, which fills a place's row on first request, so even a lookup may write and
 * one object serves one thread at a time.
 */
#include "route/AisleLegCosts.h"

#include <cmath>
#include <map>
#include <tuple>

#include "warehouse/DistanceTerms.h"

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
    const int section = positions.NodeSection(node);
    const int level = positions.NodeLevel(node);
    // Nodes that differ only in slot share a place: emplace keeps the existing index, while a new
    // place gets the index push_back is about to fill.
    const auto [it, added] =
        places.emplace(std::make_tuple(row, section, level), static_cast<int>(places_.size()));
    if (added)
      places_.push_back({row, section, level, FacingPlaceOf(positions.GetPozice(node))});
    row_.push_back(row);
    slot_.push_back(positions.NodeSlot(node));
    place_.push_back(it->second);
  }
  // Not resized after this, so pointers handed out by AlongRow stay valid.
  along_.assign(places_.size() * places_.size(), 0.0f);
  alongRowDone_.assign(places_.size(), false);
  // The gap alone decides the slot part; the warehouse's slots lie at most a few apart.
  constexpr int kNearSlots = 32;
  // Slots 2 and 5 read entry 3, which is 5.25 m.
  for (int gap = 0; gap < kNearSlots; ++gap)
    slotPart_.push_back(SlotPart(gap, 0));
}

float AisleLegCosts::SlotPart(int slotA, int slotB) {
  return Single(std::fabs(static_cast<long double>(slotA) - slotB) * kSlotStep);
}

// AlongAisleDistance(a, b) = AlongRow(a, TargetPlace(a, b)): b itself on a's rack row, the place
// facing b otherwise.
const float* AisleLegCosts::AlongRow(std::size_t place) {
  // With 5 places, place 2 owns entries 10 to 14.
  float* along = &along_[place * places_.size()];
  if (!alongRowDone_[place]) {
    const PlaceFields& from = places_[place];
    for (std::size_t to = 0; to < places_.size(); ++to) {
      const PlaceFields& target = places_[to];
      const FacingPlaceValue aim =
          from.row == target.row ? FacingPlaceValue{target.section, target.level} : target.facing;
      along[to] = AlongRowMetres(from.section, from.level, aim.section, aim.level);
    }
    alongRowDone_[place] = true;
  }
  return along;
}

// The result refers to this object's vectors and must not outlive it.
AisleLegCosts::From AisleLegCosts::WalksFrom(int a) {
  const auto i = static_cast<std::size_t>(a);
  return From(*this, AlongRow(static_cast<std::size_t>(place_.at(i))), row_[i], slot_[i]);
}

float AisleLegCosts::Along(int a, int exit) {
  const std::size_t placeA = static_cast<std::size_t>(place_.at(static_cast<std::size_t>(a)));
  const std::size_t placeB = static_cast<std::size_t>(place_.at(static_cast<std::size_t>(exit)));
  return AlongRow(placeA)[placeB];
}

}  // namespace trasor
