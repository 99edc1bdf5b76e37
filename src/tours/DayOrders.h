#pragma once

#include <string>
#include <vector>

#include "data/uData.h"

namespace trasor {

// One order of the day: its lines (indices into DayOrders::lines, ascending) and the distinct
// positions those lines route to (ids into DayOrders::positions, ascending).
struct DayOrder {
  std::string number;
  std::vector<int> lines;
  std::vector<int> positions;
  long double pieces = 0;  // the sum of the pieces cells that read as numbers
};

// A day's batch lines grouped into whole orders, in the order the workbook first names them.
// Positions are those of the lines that take part in routing (Test "0"), as BuildNodes takes
// them; a line left out still travels with its order.
struct DayOrders {
  std::vector<TData> lines;
  std::vector<std::string> positions;  // distinct, in the order the lines first name them
  std::vector<DayOrder> orders;
};

DayOrders GroupDayOrders(const TSeznamd& lines);

// The lines of a set of orders in day order: the batch that plans the tour.
std::vector<int> LinesOfOrders(const DayOrders& day, const std::vector<int>& orders);

// The distinct positions of a set of orders, ascending by id.
std::vector<int> PositionsOfOrders(const DayOrders& day, const std::vector<int>& orders);

}  // namespace trasor
