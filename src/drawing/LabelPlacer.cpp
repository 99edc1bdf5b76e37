/*
 * Finds room for text boxes with a hash grid: a reserved box is listed in each cell it touches,
 * and a new box is compared only with those listed in its own cells. Reserve does not test for
 * overlap, so boxes with a fixed place have to be reserved before Place chooses among candidates
 * for the others.
 */
#include "drawing/LabelPlacer.h"

#include <cmath>

namespace trasor {

FloorRect LabelPlacer::BoxAt(FloorPoint centre, double heightM, double widthM) {
  return {centre.z - heightM / 2, centre.z + heightM / 2, centre.x - widthM / 2,
          centre.x + widthM / 2};
}

long long LabelPlacer::CellKey(long long zCell, long long xCell) {
  // Distant cells may share a key; that costs only extra comparisons, because IsFree tests the
  // boxes themselves.
  return zCell * 1'000'003LL + xCell;
}

template <typename Visit>
void LabelPlacer::ForEachCell(const FloorRect& box, Visit visit) const {
  // Both end cells are visited: a box from 1.5 to 4.5 m touches cells 0, 1 and 2.
  const auto zFrom = static_cast<long long>(std::floor(box.zMin / kCellM));
  const auto zTo = static_cast<long long>(std::floor(box.zMax / kCellM));
  const auto xFrom = static_cast<long long>(std::floor(box.xMin / kCellM));
  const auto xTo = static_cast<long long>(std::floor(box.xMax / kCellM));
  for (long long z = zFrom; z <= zTo; ++z) {
    for (long long x = xFrom; x <= xTo; ++x)
      visit(CellKey(z, x));
  }
}

bool LabelPlacer::IsFree(const FloorRect& box) const {
  bool free = true;
  ForEachCell(box, [&](long long key) {
    // The walk over the cells cannot be broken off, so the remaining visits return at once.
    if (!free)
      return;
    const auto found = cells_.find(key);
    if (found == cells_.end())
      return;
    for (const std::size_t i : found->second) {
      const FloorRect& other = boxes_[i];
      // Strict comparisons let boxes share an edge.
      if (box.zMin < other.zMax && other.zMin < box.zMax && box.xMin < other.xMax &&
          other.xMin < box.xMax) {
        free = false;
        return;
      }
    }
  });
  return free;
}

void LabelPlacer::Reserve(const FloorRect& box) {
  const std::size_t index = boxes_.size();
  boxes_.push_back(box);
  ForEachCell(box, [&](long long key) { cells_[key].push_back(index); });
}

std::optional<FloorPoint> LabelPlacer::Place(const std::vector<FloorPoint>& candidates,
                                             double heightM, double widthM) {
  for (const FloorPoint& centre : candidates) {
    const FloorRect box = BoxAt(centre, heightM, widthM);
    if (IsFree(box)) {
      Reserve(box);
      return centre;
    }
  }
  return std::nullopt;
}

}  // namespace trasor
