#pragma once

#include <string>
#include <vector>

#include "planner/TPlanner.h"

namespace trasor {

// One view of the window's grid: the header row and the record rows. An empty list still has one
// (empty) record row, so a view always shows at least the header and one row.
struct GridView {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;

  std::size_t ColumnCount() const { return headers.size(); }
  // Header row included.
  std::size_t RowCount() const { return rows.size() + 1; }
};

GridView BatchLinesView(const TSeznamd& lines);
GridView RouteView(const std::vector<TPozice>& route);
GridView NodesView(const TSeznamp& positions);
// The nodes whose Ulice is the decimal text of `aisle`, in list order.
GridView AisleView(const TSeznamp& positions, int aisle);
GridView MapView(const TSeznamm& map);
GridView SavingsView(const TSeznamo& orders);
GridView PickerView(const TSeznamd& lines);

}  // namespace trasor
