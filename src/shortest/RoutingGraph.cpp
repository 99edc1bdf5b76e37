/*
 * Gathers the distinct places a batch's walks can use and prices the direct walk between two of
 * them on request. The constructor adds the start, then the batch positions, then the aisle end
 * places, and builds the leg table last, when the places are complete. vertices_ and places_ run
 * in parallel under one index, which indexOf_ finds by address.
 */
#include "shortest/RoutingGraph.h"

#include <algorithm>
#include <set>
#include <utility>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "shortest/AisleRowEnds.h"

namespace trasor {

namespace {

constexpr const char* kStartPosition = "08-07-01c";
constexpr int kStartSlot = 1;

}  // namespace

RoutingGraph::RoutingGraph(const TSeznamm& map, const std::vector<std::string>& positions,
                           EndSlots endSlots) {
  // Has to be added first: StartVertex() relies on index 0.
  AddVertex(map, kStartPosition);
  // A batch that holds the start position gets no second vertex; the flag is set on vertex 0.
  for (const std::string& pozice : positions)
    vertices_[static_cast<std::size_t>(AddVertex(map, pozice))].batchPosition = true;
  AddAisleEndPlaces(map, positions, endSlots);
  legs_ = AisleLegTable(places_);
}

const RoutingVertex& RoutingGraph::Vertex(int v) const {
  if (v < 0 || v >= VertexCount())
    throw InternalError("routing vertex " + FormatInt(v) + " out of range");
  return vertices_[static_cast<std::size_t>(v)];
}

const PlaceFacts& RoutingGraph::Place(int v) const {
  if (v < 0 || v >= VertexCount())
    throw InternalError("routing vertex " + FormatInt(v) + " out of range");
  return places_[static_cast<std::size_t>(v)];
}

int RoutingGraph::IndexOf(const std::string& pozice) const {
  const auto found = indexOf_.find(pozice);
  return found == indexOf_.end() ? kNone : found->second;
}

int RoutingGraph::EndVertex(int row, bool high, int slot) const {
  const AisleRowEnds ends = AisleRowEndsAt(row, slot);
  return IndexOf(high ? ends.high : ends.low);
}

float RoutingGraph::Edge(int u, int v) const {
  const PlaceFacts& from = Place(u);
  const PlaceFacts& to = Place(v);
  if (u == v)
    return 0.0f;
  float metres = kNoEdge;
  // Places outside the aisles all carry aisle 0, so equal numbers alone do not mean a shared
  // aisle.
  if (from.aisle != 0 && from.aisle == to.aisle)
    metres = legs_.Metres(from, to);
  // kNoEdge is infinity, so the minimum takes the map distance when no aisle leg applies.
  if (from.onMap && to.onMap)
    metres = std::min(metres, MapMetres(from, to));
  return metres;
}

int RoutingGraph::EndSlotFor(int slot) {
  return std::clamp(slot, kLowestSlot, kHighestSlot);
}

int RoutingGraph::AddVertex(const TSeznamm& map, const std::string& pozice) {
  // A known address returns its existing vertex, so one vertex can be both batch position and end
  // place.
  const auto found = indexOf_.find(pozice);
  if (found != indexOf_.end())
    return found->second;
  PlaceFacts place = ReadPlace(map, pozice);
  RoutingVertex vertex;
  vertex.pozice = pozice;
  vertex.ulice = place.aisle;
  vertex.onMap = place.onMap;
  vertices_.push_back(std::move(vertex));
  places_.push_back(std::move(place));
  const int index = VertexCount() - 1;
  indexOf_.emplace(pozice, index);
  return index;
}

void RoutingGraph::AddAisleEndPlaces(const TSeznamm& map, const std::vector<std::string>& positions,
                                     EndSlots endSlots) {
  // The set sorts the slots and drops duplicates: batch slots 4, 12 and 4 leave 1, 4 and 9.
  std::set<int> slots{kStartSlot};
  if (endSlots == EndSlots::Every) {
    for (int slot = kLowestSlot; slot <= kHighestSlot; ++slot)
      slots.insert(slot);
  } else {
    for (const std::string& pozice : positions) {
      // The constructor has already added every position, so IndexOf finds it. The reference holds
      // only while no vertex is added, since AddVertex can move places_.
      const PlaceFacts& place = places_[static_cast<std::size_t>(IndexOf(pozice))];
      // A position that neither an aisle nor the map leads to is never on a walk.
      if (place.aisle != 0 || place.onMap)
        slots.insert(EndSlotFor(place.slot));
    }
  }
  endSlots_.assign(slots.begin(), slots.end());
  for (const int row : AisleRackRows()) {
    for (const int slot : endSlots_) {
      const AisleRowEnds ends = AisleRowEndsAt(row, slot);
      // An end place that the batch already holds keeps its batchPosition flag and gains this one.
      for (const std::string& end : {ends.low, ends.high})
        vertices_[static_cast<std::size_t>(AddVertex(map, end))].endPlace = true;
    }
  }
}

}  // namespace trasor
