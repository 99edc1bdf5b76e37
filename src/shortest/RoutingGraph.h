#pragma once

#include <limits>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "warehouse/uMapa.h"

namespace trasor {

// One place a walk through the warehouse can stand at.
struct RoutingVertex {
  std::string pozice;
  int ulice = 0;               // aisle 1..7, 0 outside the aisles
  bool onMap = false;          // the boundary map holds its place
  bool batchPosition = false;  // a distinct position of the batch
};

// The places of one batch and the direct walks between them under the planner's own distances:
// the batch positions, the start position and both end places of every aisle rack row. An end
// place is there at slot 1 and at every slot that the batch uses in that rack row, because the
// planner's end nodes carry the slot of the row's places; rows the batch touches also get slot 2,
// the slot of the twin end node that the planner sets beside a slot-1 end node. With those the
// graph holds every node that the planner's route can pass.
//
// Edges are directed: AisleDistance between two places of one aisle (it is not symmetric) and
// MapDistance between two places of the map; where both apply the cheaper one counts.
class RoutingGraph {
 public:
  static constexpr float kNoEdge = std::numeric_limits<float>::infinity();

  // `positions`: the distinct batch positions, in batch order.
  RoutingGraph(const TSeznamm& map, const std::vector<std::string>& positions);

  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  const RoutingVertex& Vertex(int v) const;
  // The vertex of this address, or 99999.
  int IndexOf(const std::string& pozice) const;
  // The start position "08-07-01c".
  int StartVertex() const { return 0; }

  // Metres of the direct walk u -> v; kNoEdge when neither distance applies; 0 from a place to
  // itself.
  float Edge(int u, int v) const;
  // Edge(u, v) for every v, in vertex order.
  std::span<const float> EdgesFrom(int u) const;

 private:
  int AddVertex(const TSeznamm& map, const std::string& pozice);
  void AddAisleEndPlaces(const TSeznamm& map, const std::vector<std::string>& positions);
  void ComputeEdges(const TSeznamm& map);
  float DirectWalk(const TSeznamm& map, int u, int v) const;

  std::vector<RoutingVertex> vertices_;
  std::unordered_map<std::string, int> indexOf_;
  std::vector<float> edges_;  // row-major, VertexCount() x VertexCount()
};

}  // namespace trasor
