#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "floor/FloorPoint.h"

namespace trasor {

// Places text boxes on the floor so that none covers another: each box goes to the first of its
// candidate centres where it overlaps no box placed before. Boxes are kept in a grid of cells, so
// thousands of labels are placed in linear time.
class LabelPlacer {
 public:
  // Keeps the box free for what is drawn there (a label placed without choice).
  void Reserve(const FloorRect& box);
  // The first free candidate centre for a box of the given size (metres along z and x), which
  // is then taken; nullopt when every candidate overlaps a box placed before.
  std::optional<FloorPoint> Place(const std::vector<FloorPoint>& candidates, double heightM,
                                  double widthM);
  bool IsFree(const FloorRect& box) const;

  static FloorRect BoxAt(FloorPoint centre, double heightM, double widthM);

 private:
  static constexpr double kCellM = 2.0;
  static long long CellKey(long long zCell, long long xCell);
  template <typename Visit>
  void ForEachCell(const FloorRect& box, Visit visit) const;

  std::vector<FloorRect> boxes_;
  std::unordered_map<long long, std::vector<std::size_t>> cells_;
};

}  // namespace trasor
