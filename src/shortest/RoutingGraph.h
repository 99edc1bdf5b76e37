#pragma once

#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "shortest/PlaceFacts.h"
#include "warehouse/uMapa.h"

namespace trasor {

// One place a walk through the warehouse can stand at.
struct RoutingVertex {
  std::string pozice;
  int ulice = 0;               // aisle 1..7, 0 outside the aisles
  bool onMap = false;          // the boundary map holds its place
  bool batchPosition = false;  // a distinct position of the batch
  bool endPlace = false;       // an end place of an aisle rack row (also when the batch holds it)
};

// Which slots the end places of the aisle rack rows are there at.
enum class EndSlots {
  // The slots a shortest walk can need (see RoutingGraph): the start's slot 1 and the slots of the
  // batch positions, each taken into 1..9.
  Sufficient,
  // Every slot 1..9: the graph whose walks the shortest routes are the optimum over.
  Every,
};

// The places of one batch and the direct walks between them under the planner's own distances:
// the start position, the batch positions and the end places of every aisle rack row (RR-01-0Na
// and RR-29-0Nc, rack rows 1 and 19 at their own sections) at slots 1 to 9. A walk changes slot at
// 1,75 m a step inside an aisle (AisleDistance) but at 1 m a step between two map places
// (MapDistance), so it may leave an aisle at one slot and enter the next at another.
//
// Why the end places at the batch's slots suffice. A slot enters a walk's length only through the
// slot terms, the slot difference times 1,75 m on an aisle leg and times 1 m on a map leg; all
// else depends on the places. Cut a shortest walk at the places of fixed slot on it (the start,
// the batch positions); between two of them, at slots A and B, every inner place is an end place
// that may stand at any slot 1..9. For the stretch's sequence of places the slot terms are the
// sum of weight times slot change over its legs. Any choice of inner slots pays the steps from A
// into 1..9 and from B into it, and at least the stretch's least weight times |A' - B'| (A', B':
// A and B taken into 1..9); keeping slot A' up to the leg of least weight and B' from there pays
// exactly that. So some shortest walk has every inner end place at the slot of the start or of a
// batch position, taken into 1..9 - the Sufficient slots - and the graph with those end places
// has the same shortest walks as the graph with all nine.
//
// Edges are directed: AisleDistance between two places of one aisle (it is not symmetric) and
// MapDistance between two places of the map; where both apply the cheaper one counts. They are
// worked out when asked for; the graph keeps no matrix.
class RoutingGraph {
 public:
  static constexpr float kNoEdge = std::numeric_limits<float>::infinity();
  static constexpr int kLowestSlot = 1;
  static constexpr int kHighestSlot = 9;

  // `positions`: the distinct batch positions, in batch order. Throws ConversionError for an
  // address whose fields are no numbers.
  RoutingGraph(const TSeznamm& map, const std::vector<std::string>& positions,
               EndSlots endSlots = EndSlots::Sufficient);

  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  const RoutingVertex& Vertex(int v) const;
  const PlaceFacts& Place(int v) const;
  // The vertex of this address, or 99999.
  int IndexOf(const std::string& pozice) const;
  // The start position "08-07-01c".
  int StartVertex() const { return 0; }
  // The slots the end places stand at, ascending.
  const std::vector<int>& EndPlaceSlots() const { return endSlots_; }
  // The end place vertex of aisle rack row `row` at its low (section 1) or high end at `slot`,
  // or 99999 when the graph has none there.
  int EndVertex(int row, bool high, int slot) const;

  // Metres of the direct walk u -> v; kNoEdge when neither distance applies; 0 from a place to
  // itself.
  float Edge(int u, int v) const;
  // AisleDistance from u to v, two places of one aisle, by lookup.
  float AisleLeg(int u, int v) const { return legs_.Metres(Place(u), Place(v)); }
  const AisleLegTable& AisleLegs() const { return legs_; }

  // A slot taken into the range of the end places, 1..9.
  static int EndSlotFor(int slot);

 private:
  int AddVertex(const TSeznamm& map, const std::string& pozice);
  void AddAisleEndPlaces(const TSeznamm& map, const std::vector<std::string>& positions,
                         EndSlots endSlots);

  std::vector<RoutingVertex> vertices_;
  std::vector<PlaceFacts> places_;
  std::unordered_map<std::string, int> indexOf_;
  std::vector<int> endSlots_;
  AisleLegTable legs_;
};

}  // namespace trasor
