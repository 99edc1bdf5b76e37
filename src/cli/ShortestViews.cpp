/*
 * Turns a computed shortest path into two outputs: a grid with one row per stop, and the batch
 * lines regrouped in walking order. Both read the path's stops in sequence, so a stop's index
 * serves as its printed place, counted from one, and as its sorting key.
 */
#include "cli/ShortestViews.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "data/NumberText.h"

namespace trasor::cli {

namespace {

std::string Centimetres(float metres) {
  return FormatReal(RoundHalfEven(static_cast<long double>(metres) * 100) / 100);
}

}  // namespace

GridView ShortestPathView(const ShortestPath& path) {
  GridView view;
  view.headers = {"POŘADÍ", "POZICE", "ULICE", "ÚSEK (M)"};
  for (std::size_t i = 0; i < path.stops.size(); ++i) {
    const ShortestStop& stop = path.stops[i];
    view.rows.push_back({FormatInt(static_cast<long long>(i) + 1), stop.pozice,
                         FormatInt(stop.ulice), Centimetres(stop.legMetres)});
  }
  // A path without stops still yields one row of four blank cells.
  if (view.rows.empty())
    view.rows.emplace_back(view.headers.size());
  return view;
}

TSeznamd LinesAlong(const TSeznamd& lines, const ShortestPath& path) {
  std::map<std::string, std::size_t> firstReached;
  // emplace ignores a key already present, so for stops A, B, A position A keeps index 0, its
  // first visit.
  for (std::size_t i = 0; i < path.stops.size(); ++i)
    firstReached.emplace(path.stops[i].pozice, i);
  const auto placeOf = [&](const TData& line) {
    const auto found = firstReached.find(line.Adresa);
    return found == firstReached.end() ? std::numeric_limits<std::size_t>::max() : found->second;
  };
  std::vector<TData> ordered = lines.Lines();
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const TData& a, const TData& b) { return placeOf(a) < placeOf(b); });
  TSeznamd result;
  for (const TData& d : ordered)
    result.AddData(d.Objednavka, d.Adresa, d.Pnc, d.Popis, d.Kusu, d.Poradi, d.Test);
  return result;
}

}  // namespace trasor::cli
