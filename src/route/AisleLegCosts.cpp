/*
 * Answers walking costs between the nodes of one aisle from a table filled on demand. The
 * constructor maps each node to a place, Along computes a pair of places on first request, and
 * Walk adds row change and slot difference to it. The position list is held by reference, so it
 * must outlive this object and keep its node indexes.
 */
#include "route/AisleLegCosts.h"

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "warehouse/Distances.h"

namespace trasor {

namespace {

// The same constants as the walking distance of the warehouse: the row allowance is the single
// value nearest 3.2, the slot step 1.75 in single precision.
constexpr float kRowAllowance = 3.2f;
constexpr float kSlotStep = 1.75f;

float Single(long double value) {
  return static_cast<float>(value);
}

}  // namespace

AisleLegCosts::AisleLegCosts(const TSeznamp& positions, const std::vector<int>& aisleNodes)
    : positions_(positions) {
  std::map<std::tuple<int, int, int>, int> places;
  for (const int node : aisleNodes) {
    const int row = positions.NodeRow(node);
    const auto key = std::make_tuple(row, positions.NodeSection(node), positions.NodeLevel(node));
    // The next free index is used only if the key is new; otherwise the node shares the existing
    // place. Three nodes at two places give a table of four cells.
    const auto [it, added] = places.emplace(key, static_cast<int>(placeNode_.size()));
    if (added)
      placeNode_.push_back(node);
    row_.push_back(row);
    slot_.push_back(positions.NodeSlot(node));
    place_.push_back(it->second);
  }
  along_.assign(placeNode_.size() * placeNode_.size(), std::numeric_limits<float>::quiet_NaN());
}

float AisleLegCosts::Along(int a, int exit) {
  const std::size_t placeA = static_cast<std::size_t>(place_.at(static_cast<std::size_t>(a)));
  const std::size_t placeB = static_cast<std::size_t>(place_.at(static_cast<std::size_t>(exit)));
  float& along = along_[placeA * placeNode_.size() + placeB];
  // Each direction has its own cell, so a to exit and exit to a are computed separately.
  if (std::isnan(along)) {
    along = AlongAisleDistance(positions_.GetPozice(placeNode_[placeA]),
                               positions_.GetPozice(placeNode_[placeB]));
  }
  return along;
}

float AisleLegCosts::Walk(int a, int b) {
  const float c = Row(a) != Row(b) ? kRowAllowance : 0.0f;
  const float p = Along(a, b);
  const float q = Single(std::fabs(static_cast<long double>(slot_[static_cast<std::size_t>(a)]) -
                                   slot_[static_cast<std::size_t>(b)]) *
                         kSlotStep);
  // The sum is rounded to float once, at the end. Slots 1 and 3 in different rows add 3.2 and 3.5
  // to the along part.
  return Single((static_cast<long double>(c) + p) + q);
}

}  // namespace trasor
