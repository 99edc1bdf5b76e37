/*
 * Numbers a day's orders and routed positions in one pass over its lines, each id being an index
 * into a DayOrders vector. Orders refer to lines and positions by these ids alone, so reordering a
 * vector would break them. The two lookups below merge the ids of chosen orders.
 */
#include "tours/DayOrders.h"

#include <algorithm>
#include <unordered_map>

#include "data/Errors.h"
#include "data/NumberText.h"

namespace trasor {

namespace {

long double PiecesOf(const std::string& kusu) {
  try {
    return ParseReal(kusu);
  } catch (const TrasorError&) {
    return 0;  // the batch check names such a cell; the count leaves it out
  }
}

}  // namespace

DayOrders GroupDayOrders(const TSeznamd& lines) {
  DayOrders day;
  day.lines = lines.Lines();
  std::unordered_map<std::string, int> orderOf;
  std::unordered_map<std::string, int> positionOf;
  for (std::size_t i = 0; i < day.lines.size(); ++i) {
    const TData& line = day.lines[i];
    // The size before the push is the new id; a known number keeps its old one, so orders A, B, A
    // give 0, 1, 0.
    auto [order, added] = orderOf.emplace(line.Objednavka, static_cast<int>(day.orders.size()));
    if (added)
      day.orders.push_back(DayOrder{line.Objednavka, {}, {}, 0});
    // Taken after the push, which may move the orders in memory.
    DayOrder& dayOrder = day.orders[static_cast<std::size_t>(order->second)];
    dayOrder.lines.push_back(static_cast<int>(i));
    dayOrder.pieces += PiecesOf(line.Kusu);
    if (line.Test != "0")
      continue;
    auto [position, fresh] =
        positionOf.emplace(line.Adresa, static_cast<int>(day.positions.size()));
    if (fresh)
      day.positions.push_back(line.Adresa);
    dayOrder.positions.push_back(position->second);
  }
  for (DayOrder& order : day.orders) {
    // Sorting first matters, as unique drops only neighbouring repeats: 2, 0, 2 becomes 0, 2.
    std::sort(order.positions.begin(), order.positions.end());
    order.positions.erase(std::unique(order.positions.begin(), order.positions.end()),
                          order.positions.end());
  }
  return day;
}

std::vector<int> LinesOfOrders(const DayOrders& day, const std::vector<int>& orders) {
  std::vector<int> lines;
  for (const int order : orders) {
    // A negative index wraps to a huge one, so at() throws for it too.
    const DayOrder& dayOrder = day.orders.at(static_cast<std::size_t>(order));
    lines.insert(lines.end(), dayOrder.lines.begin(), dayOrder.lines.end());
  }
  // A line belongs to one order, so distinct orders bring no repeats.
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<int> PositionsOfOrders(const DayOrders& day, const std::vector<int>& orders) {
  std::vector<int> positions;
  for (const int order : orders) {
    const DayOrder& dayOrder = day.orders.at(static_cast<std::size_t>(order));
    positions.insert(positions.end(), dayOrder.positions.begin(), dayOrder.positions.end());
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

}  // namespace trasor
