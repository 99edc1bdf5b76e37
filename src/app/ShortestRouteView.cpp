/*
 * Presents one shortest path in two ways: as a grid of its stops, and as the batch lines sorted by
 * where the path serves them. Both work on the path's stop order and leave their inputs unchanged.
 */
#include "app/ShortestRouteView.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include "data/NumberText.h"

namespace trasor {
namespace {

// Walking distances are shown to the centimetre; more digits of a float say nothing.
std::string Metres(float metres) {
  // For example, 3.14159 becomes 314.159, then 314, then 3.14.
  return FormatReal(RoundHalfEven(static_cast<long double>(metres) * 100) / 100);
}

}  // namespace

GridView ShortestRouteView(const ShortestPath& path) {
  GridView view;
  view.name = "Nejkratší trasa";
  view.headers = {"POŘADÍ", "POZICE", "ULICE", "POZICE DÁVKY", "ÚSEK V M"};
  view.columnTypes = {NumberCell(), kTextCell, NumberCell(), NumberCell(),
                      NumberCell(Unit::Metres)};
  for (std::size_t i = 0; i < path.stops.size(); ++i) {
    const ShortestStop& stop = path.stops[i];
    view.rows.push_back({FormatInt(static_cast<long long>(i) + 1), stop.pozice,
                         FormatInt(stop.ulice), stop.batchPosition ? "1" : "0",
                         Metres(stop.legMetres)});
  }
  // A path without stops still yields one row, with an empty cell under each header.
  if (view.rows.empty())
    view.rows.emplace_back(view.headers.size());
  return view;
}

TSeznamd LinesInPathOrder(const TSeznamd& lines, const ShortestPath& path) {
  std::unordered_map<std::string, std::size_t> servedAt;
  for (std::size_t i = 0; i < path.stops.size(); ++i) {
    // Stops that are only passed are left out, and emplace keeps the first index if a place is
    // served twice.
    if (path.stops[i].batchPosition)
      servedAt.emplace(path.stops[i].pozice, i);
  }
  const auto placeOf = [&servedAt](const TData& line) {
    const auto found = servedAt.find(line.Adresa);
    // The largest index sorts unserved lines behind every stop. With A passed, B served and A
    // served, lines A, X, B come out as B, A, X.
    return found == servedAt.end() ? std::numeric_limits<std::size_t>::max() : found->second;
  };
  std::vector<TData> ordered = lines.Lines();
  // The sort must be stable, since lines at one position, and all unserved lines, compare as
  // equal.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&placeOf](const TData& a, const TData& b) { return placeOf(a) < placeOf(b); });
  TSeznamd result;
  for (TData& d : ordered) {
    result.AddData(std::move(d.Objednavka), std::move(d.Adresa), std::move(d.Pnc),
                   std::move(d.Popis), std::move(d.Kusu), std::move(d.Poradi), std::move(d.Test));
  }
  return result;
}

}  // namespace trasor
