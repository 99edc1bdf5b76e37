#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/CompilerWorkarounds.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"
#include "route/TwinEndNode.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

// The boundary places of the map as (rack row, section, level digit), read from the keys the way
// the boundary test compares them: as parsed numbers.
class MapPlaces {
 public:
  explicit MapPlaces(const TSeznamm& map) {
    for (const TMapa& row : map.Rows()) {
      const std::string& key = row.Pozice;
      const int rackRow = ParseInt(key.substr(0, 2));
      const int section = ParseInt(key.size() > 3 ? key.substr(3, 2) : std::string());
      const int level = ParseInt(key.empty() ? std::string() : key.substr(key.size() - 1));
      rows_.insert(rackRow);
      places_.emplace(rackRow, section, level);
    }
  }

  // Rack row first: an address of a rack row without map places is no boundary place, whatever
  // its other characters hold.
  bool Holds(const std::string& address) const {
    const int rackRow = RackRowOf(address);
    if (rows_.count(rackRow) == 0)
      return false;
    return places_.count({rackRow, SectionOf(address), LevelNumber(LevelLetterOf(address))}) != 0;
  }

 private:
  std::set<int> rows_;
  std::set<std::tuple<int, int, int>> places_;
};

// Rack rows whose ends get entry and exit nodes: every row of an aisle, and rack row 20.
std::vector<int> RowsWithEndNodes() {
  std::vector<int> rows;
  for (int row = 1; row <= 22; ++row) {
    if ((row >= 6 && row <= 11) || row == 21)
      continue;
    rows.push_back(row);
  }
  return rows;
}

std::string TwoDigitRow(int row) {
  TRASOR_GCC12_FALSE_RESTRICT_BEGIN
  return row < 10 ? "0" + FormatInt(row) : FormatInt(row);
  TRASOR_GCC12_FALSE_RESTRICT_END
}

// The slot goes into characters 7 and 8 (TwoCharSlot): "0" and the digit for the warehouse's
// one-digit slots, the number itself for slots of 10 and more, so the node's slot reads back as
// the slot of the row's end place.
std::string LowEndNode(int row, int slot) {
  const std::string section = row == 1 ? "-04-" : "-01-";
  return TwoDigitRow(row) + section + TwoCharSlot(slot) + "a";
}

std::string HighEndNode(int row, int slot) {
  const std::string section = row == 1 ? "-32-" : row == 19 ? "-26-" : "-29-";
  return TwoDigitRow(row) + section + TwoCharSlot(slot) + "c";
}

}  // namespace

void TPlanner::BuildNodes() {
  const MapPlaces mapPlaces(*map_);
  const TSeznamd& lines = *batchLines_;
  const int nodesBefore = positions_->Count();
  for (int i = 0; i < lines.Count(); ++i) {
    if (lines.GetTest(i) != "0")
      continue;
    const std::string& address = lines.GetAdresa(i);
    // An address met before in this pass was read as this one would be, and is a node already.
    const int node = positions_->IndexOfPozice(address);
    if (node != kNone && node >= nodesBefore)
      continue;
    const bool boundary = mapPlaces.Holds(address);
    positions_->AddPozice(address, boundary ? "1" : "0", std::string(kNoneText),
                          std::string(kNoneText), FormatInt(AisleOfRow(address.substr(0, 2))));
  }
}

// Rack row 20 has no places in the boundary map, so its end nodes (20-01-0Na, 20-29-0Nc) would be
// boundary nodes without coordinates, and every map distance to them would be undefined. An end
// node is therefore only offered when its place is in the map, which leaves out exactly those of
// rack row 20: the positions of rack row 20 stay off the route like the other rows outside the
// aisles, and the route command names them as not on the route.
void TPlanner::BuildBoundaryNodes() {
  const std::vector<int> rows = RowsWithEndNodes();
  // One pass over the nodes sorts their addresses by rack row; end nodes appended for one row
  // belong to that row only, so each row's extent code is the one over the list at its turn.
  std::vector<std::vector<std::string>> addressesOfRow(23);
  for (int i = 0; i < positions_->Count(); ++i) {
    const int row = positions_->NodeRow(i);
    if (row >= 1 && row <= 22)
      addressesOfRow[static_cast<std::size_t>(row)].push_back(positions_->GetPozice(i));
  }
  auto offer = [this](const std::string& node, int row) {
    if (map_->IndexOfPozice(MapKeyOf(node)) == kNone)
      return;
    positions_->AddBoundaryPozice(node, "1", std::string(kNoneText), std::string(kNoneText),
                                  FormatInt(AisleOfRowNumber(row)));
  };
  for (const int row : rows) {
    const std::string code = RowExtentCode(row, addressesOfRow[static_cast<std::size_t>(row)]);
    const int kind = ParseInt(code.substr(0, 1));
    const int lowSlot = ParseInt(code.substr(code.size() - 2));
    const int highSlot = ParseInt(code.substr(1, 2));
    std::string lowEnd;
    std::string highEnd;
    if (kind == 1 || kind == 3)
      lowEnd = LowEndNode(row, lowSlot);
    if (kind == 2 || kind == 3)
      highEnd = HighEndNode(row, highSlot);
    if (!lowEnd.empty())
      offer(lowEnd, row);
    if (!highEnd.empty())
      offer(highEnd, row);
    if (kind == 1)
      offer(TwinEndNode(lowEnd, lowSlot), row);
    if (kind == 2)
      offer(TwinEndNode(highEnd, highSlot), row);
  }
}

}  // namespace trasor
