/*
 * Prices tour legs on demand and remembers the parts that repeat: a node leads to its map place,
 * the place to its parsed coordinates, and two such points with the nodes' slots give the metres.
 * Distances from the start are kept per node instead.
 */
#include "route/TourLegCosts.h"

#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"
#include "warehouse/Distances.h"

namespace trasor {

namespace {

constexpr const char* kStartPosition = "08-07-01c";
// Differs from kNone, so a failed lookup is remembered too and not repeated.
constexpr int kUnknown = -1;

}  // namespace

// The start node must already be in the list, and nodes added later have no entry: at() throws for
// them.
TourLegCosts::TourLegCosts(const TSeznamm& map, const TSeznamp& positions)
    : map_(map),
      positions_(positions),
      start_(positions.IndexOfPozice(kStartPosition)),
      mapIndex_(static_cast<std::size_t>(positions.Count()), kUnknown),
      startDistance_(static_cast<std::size_t>(positions.Count()), 0.0f),
      startKnown_(static_cast<std::size_t>(positions.Count()), false),
      mapPoint_(static_cast<std::size_t>(map.Count())) {}

int TourLegCosts::MapIndexOf(int node) {
  int& index = mapIndex_.at(static_cast<std::size_t>(node));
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
  const int slotA = positions_.NodeSlot(a);
  const int slotB = positions_.NodeSlot(b);
  // Both references stay valid together because mapPoint_ is never resized after construction.
  return MapMetres(MapPointAt(placeA), slotA, MapPointAt(placeB), slotB);
}

// The map place's point as the warehouse's MapDistance reads it.
const MapPoint& TourLegCosts::MapPointAt(int place) {
  std::optional<MapPoint>& point = mapPoint_.at(static_cast<std::size_t>(place));
  if (!point) {
    const TMapa& row = map_.Rows()[static_cast<std::size_t>(place)];
    point = MapPoint{ParseReal(row.SouradniceZ), ParseReal(row.SouradniceX), ParseReal(row.PosunZ)};
  }
  return *point;
}

float TourLegCosts::StartDistance(int a) {
  const std::size_t i = static_cast<std::size_t>(a);
  if (!startKnown_.at(i)) {
    startDistance_[i] =
        trasor::StartDistance(map_, positions_.GetPozice(start_), positions_.GetPozice(a));
    // Set only after the distance is stored, so a call that throws leaves the node unknown.
    startKnown_[i] = true;
  }
  return startDistance_[i];
}

}  // namespace trasor
