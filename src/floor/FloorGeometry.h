#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "floor/FloorPoint.h"
#include "warehouse/uMapa.h"

namespace trasor {

// Where one place of the warehouse lies on the floor.
struct FloorPlace {
  int row = 0;    // rack row 1..22
  int aisle = 0;  // 1..7, 0 outside the aisles
  // The place on its rack row's face (the side towards its aisle or cross aisle): the map's own
  // coordinates for a place of the map, interpolated along the row otherwise.
  FloorPoint point;
  // Where the picker stands to serve it: on the aisle's walking line across from the place, or
  // the place itself outside the aisles.
  FloorPoint walking;
  FloorPoint intoRack;    // unit vector from the face into the rack, away from the walk
  bool fromMap = false;   // the boundary map holds the place
  bool rowInMap = false;  // the map holds places of its rack row (not so for 06, 09, 20 and 21)
  bool clamped = false;   // the address lies beyond its row's last place and is drawn at the end
};

// The outline of one rack row.
struct RackRowOutline {
  int row = 0;
  int aisle = 0;
  bool inMap = false;  // false: placed where its neighbours put it, drawn as "not in the map"
  bool alongX = true;  // the row runs along the aisles (false: a cross row, along Z)
  FloorRect outline;
};

// The outline of one aisle: the floor between its two rack rows' faces.
struct AisleOutline {
  int aisle = 0;
  int rowA = 0;  // the rack row with the larger z
  int rowB = 0;
  FloorRect outline;
  double walkingZ = 0;  // the walking line, midway between the two faces
};

// The floor of the warehouse worked out from the boundary map: every place as a point, the rack
// rows and aisles as rectangles, the aisles' walking lines. Coordinates are read from the map's
// texts (decimal comma), so the picture and the distances share one source.
class FloorGeometry {
 public:
  // The map must hold the warehouse's rack rows 01 to 05, 07, 08, 10 to 19 and 22; a row it lacks
  // (or a text that is no number) throws InternalError (ConversionError).
  explicit FloorGeometry(const TSeznamm& map);

  // Every address of rack rows 1..22 has a place; nullopt for other rows and for an address whose
  // fields are no numbers.
  std::optional<FloorPlace> PlaceOf(const std::string& address) const;

  const std::vector<RackRowOutline>& RackRows() const { return rackRows_; }
  const std::vector<AisleOutline>& Aisles() const { return aisles_; }
  // Null for a number outside 1..7.
  const AisleOutline* Aisle(int aisle) const;
  FloorPoint Start() const { return start_; }
  // Every rack row, aisle and the start.
  FloorRect Bounds() const { return bounds_; }

  // Neighbouring places along a rack row, metres; three places make a section.
  static constexpr double kPlaceStepM = 0.93;

 private:
  // The places of one rack row by place number (3 × (section − 1) + level − 1).
  struct RowLine {
    std::vector<std::pair<int, FloorPoint>> known;  // the map's places, by place number
    int lastPlace = -1;                             // -1: the row has no places at all
    bool inMap = false;
    FloorPoint body;  // unit vector from the face into the rack
    FloorPoint At(int place) const;
  };

  void ReadMap(const TSeznamm& map);
  void PlaceRowsOutsideTheMap();
  void BuildOutlines();
  RowLine& Line(int row) { return lines_[static_cast<std::size_t>(row)]; }
  const RowLine& Line(int row) const { return lines_[static_cast<std::size_t>(row)]; }
  double FaceZ(int row) const;

  std::array<RowLine, 23> lines_{};  // index = rack row; 0 unused
  double rackDepthM_ = 0;
  std::vector<RackRowOutline> rackRows_;
  std::vector<AisleOutline> aisles_;
  FloorPoint start_;
  FloorRect bounds_;
};

}  // namespace trasor
