#include "shortest/RoutingGraph.h"

#include <algorithm>
#include <set>
#include <utility>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "shortest/AisleRowEnds.h"
#include "warehouse/Address.h"
#include "warehouse/Distances.h"

namespace trasor {

namespace {

constexpr const char* kStartPosition = "08-07-01c";
constexpr int kTwinSlot = 2;

}  // namespace

RoutingGraph::RoutingGraph(const TSeznamm& map, const std::vector<std::string>& positions) {
  AddVertex(map, kStartPosition);
  for (const std::string& pozice : positions)
    vertices_[static_cast<std::size_t>(AddVertex(map, pozice))].batchPosition = true;
  AddAisleEndPlaces(map, positions);
  ComputeEdges(map);
}

const RoutingVertex& RoutingGraph::Vertex(int v) const {
  if (v < 0 || v >= VertexCount())
    throw InternalError("routing vertex " + FormatInt(v) + " out of range");
  return vertices_[static_cast<std::size_t>(v)];
}

int RoutingGraph::IndexOf(const std::string& pozice) const {
  const auto found = indexOf_.find(pozice);
  return found == indexOf_.end() ? kNone : found->second;
}

float RoutingGraph::Edge(int u, int v) const {
  const int n = VertexCount();
  if (u < 0 || u >= n || v < 0 || v >= n)
    throw InternalError("routing edge out of range");
  return edges_[static_cast<std::size_t>(u) * static_cast<std::size_t>(n) +
                static_cast<std::size_t>(v)];
}

std::span<const float> RoutingGraph::EdgesFrom(int u) const {
  const int n = VertexCount();
  if (u < 0 || u >= n)
    throw InternalError("routing vertex " + FormatInt(u) + " out of range");
  return std::span<const float>(edges_).subspan(
      static_cast<std::size_t>(u) * static_cast<std::size_t>(n), static_cast<std::size_t>(n));
}

int RoutingGraph::AddVertex(const TSeznamm& map, const std::string& pozice) {
  const auto found = indexOf_.find(pozice);
  if (found != indexOf_.end())
    return found->second;
  RoutingVertex vertex;
  vertex.pozice = pozice;
  vertex.ulice = AisleOfRowNumber(RackRowOf(pozice));
  vertex.onMap = map.IndexOfPozice(MapKeyOf(pozice)) != kNone;
  vertices_.push_back(std::move(vertex));
  const int index = VertexCount() - 1;
  indexOf_.emplace(pozice, index);
  return index;
}

void RoutingGraph::AddAisleEndPlaces(const TSeznamm& map,
                                     const std::vector<std::string>& positions) {
  for (const int row : AisleRackRows()) {
    std::set<int> slots{1};
    bool touched = false;
    for (const std::string& pozice : positions) {
      if (RackRowOf(pozice) != row)
        continue;
      slots.insert(SlotOf(pozice));
      touched = true;
    }
    if (touched)
      slots.insert(kTwinSlot);
    for (const int slot : slots) {
      const AisleRowEnds ends = AisleRowEndsAt(row, slot);
      AddVertex(map, ends.low);
      AddVertex(map, ends.high);
    }
  }
}

void RoutingGraph::ComputeEdges(const TSeznamm& map) {
  const int n = VertexCount();
  edges_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), kNoEdge);
  for (int u = 0; u < n; ++u) {
    for (int v = 0; v < n; ++v) {
      edges_[static_cast<std::size_t>(u) * static_cast<std::size_t>(n) +
             static_cast<std::size_t>(v)] = u == v ? 0.0f : DirectWalk(map, u, v);
    }
  }
}

float RoutingGraph::DirectWalk(const TSeznamm& map, int u, int v) const {
  const RoutingVertex& from = vertices_[static_cast<std::size_t>(u)];
  const RoutingVertex& to = vertices_[static_cast<std::size_t>(v)];
  float metres = kNoEdge;
  if (from.ulice != 0 && from.ulice == to.ulice)
    metres = AisleDistance(from.pozice, to.pozice);
  if (from.onMap && to.onMap)
    metres = std::min(metres, MapDistance(map, from.pozice, to.pozice));
  return metres;
}

}  // namespace trasor
