#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "warehouse/uMapa.h"

namespace trasor {

// A cheap round trip through a set of the day's positions that is never shorter than the
// shortest round trip through them when they are planned as a batch of their own.
//
// Why it can never undercut. The walk it prices is made of direct legs between places that the
// shortest-route engine's graph of that batch always holds: the start, the batch's own positions
// and the aisle rack rows' end places (RR-01-SSa, RR-29-SSc) at the slot of a position of the
// batch or at slot 1. Each leg is AisleDistance inside one aisle or MapDistance between two map
// places, so it is an edge of that graph, and the engine's shortest round trip is the shortest
// closed walk there. What the walk never uses is another tour's position: a position can shorten
// the walk between two others, and pricing a tour through the day's other positions could make
// it look shorter than it is.
//
// The walk: the map positions outside the aisles first, then the aisles one after the other
// across the floor, each walked in the order of its places either through (in at one end, out at
// the other) or in and back from one end, with the end places and the direction chosen by a small
// dynamic programme over the aisles.
class RoundTripEstimate {
 public:
  RoundTripEstimate(const TSeznamm& map, const std::vector<std::string>& positions);

  // Metres of the walk through the positions with these ids (distinct, any order); positions
  // that no walk reaches (rack rows outside the aisles without a map place) add nothing.
  double Metres(const std::vector<int>& positions) const;
  // The aisles a position lies in, as a bit mask (bit 0: outside the aisles on the map).
  unsigned AisleMask(int position) const;

 private:
  enum class Kind { Unreached, OffAisle, InAisle };
  struct Place {
    std::string pozice;
    Kind kind = Kind::Unreached;
    int aisle = 0;
    int slot = 1;
    double along = 0;  // where along its aisle, for the walking order
  };
  struct AisleEnds {
    std::vector<int> rows;
    double z = 0;  // across the floor, for the order of the aisles
  };

  int EndPlace(int row, bool high, int slot) const;
  int PlaceId(const std::string& pozice) const;
  double Leg(int from, int to) const;
  double LegMetres(int from, int to) const;

  const TSeznamm& map_;
  int start_ = 0;
  mutable std::vector<Place> places_;  // the day's positions first, then end places on demand
  mutable std::unordered_map<std::string, int> placeOf_;
  std::vector<AisleEnds> aisles_;  // index: aisle 1..7 (0 unused)
  std::vector<int> endPlaces_;     // [row][high][slot]: place ids, worked out once
  std::vector<int> aisleOrder_;
  // The legs worked out so far: a matrix over the places where the day has few enough of them
  // (NaN: not yet), else a table by pair.
  mutable std::vector<float> legMatrix_;
  std::size_t matrixSide_ = 0;
  mutable std::unordered_map<std::uint64_t, double> legs_;
};

}  // namespace trasor
