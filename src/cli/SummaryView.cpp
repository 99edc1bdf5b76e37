#include "cli/SummaryView.h"

#include <set>
#include <string>

#include "data/NumberText.h"

namespace trasor::cli {
namespace {

constexpr const char* kNotReached = "-";

std::string Metres(long long metres) {
  return FormatInt(metres) + " m";
}

std::string Minutes(float minutes) {
  return FormatReal(minutes) + " min";
}

std::size_t DistinctAddresses(const TSeznamd& lines) {
  std::set<std::string> seen;
  for (const TData& d : lines.Lines())
    seen.insert(d.Adresa);
  return seen.size();
}

std::size_t DistinctOrders(const TSeznamd& lines) {
  std::set<std::string> seen;
  for (const TData& d : lines.Lines())
    seen.insert(d.Objednavka);
  return seen.size();
}

std::string NotOnRoute(const PlanRun& run) {
  if (!run.route)
    return kNotReached;
  const auto& missing = run.route->notOnRoute;
  std::string text = FormatInt(static_cast<long long>(missing.size()));
  for (std::size_t i = 0; i < missing.size(); ++i)
    text += (i == 0 ? ": " : ", ") + missing[i];
  return text;
}

std::string PathLength(const ShortestPath& path) {
  return Metres(path.lengthM) + (path.exact ? ", prokazatelně nejkratší" : ", nejlepší nalezená");
}

// How much longer the planner's route is than the shortest one, in metres and per cent of it.
std::string Gap(long long plannedM, long long shortestM) {
  const long long gap = plannedM - shortestM;
  std::string text = Metres(gap);
  if (plannedM > 0) {
    const long double percent = static_cast<long double>(gap) * 100 / plannedM;
    text += " (" + FormatReal(RoundHalfEven(percent * 10) / 10) + " %)";
  }
  return text;
}

void AddShortestRows(GridView& view, const ShortestRoutes& s, int routeLengthM) {
  const auto plannedRoundTrip =
      static_cast<long long>(RoundHalfEven(static_cast<long double>(s.plannedRoundTripM)));
  view.rows.push_back({"Nejkratší trasa bez návratu", PathLength(s.open)});
  view.rows.push_back({"Optimální cesta delší o", Gap(routeLengthM, s.open.lengthM)});
  view.rows.push_back({"Náročnost po nejkratší trase", Minutes(s.open.effortMin)});
  view.rows.push_back({"Nejkratší trasa s návratem", PathLength(s.roundTrip)});
  view.rows.push_back({"Optimální cesta s návratem", Metres(plannedRoundTrip)});
  view.rows.push_back({"S návratem delší o", Gap(plannedRoundTrip, s.roundTrip.lengthM)});
  view.rows.push_back({"Náročnost s návratem", Minutes(s.roundTrip.effortMin)});
}

}  // namespace

GridView SummaryView(const PlanRun& run, const TPlanner& planner) {
  GridView view;
  view.headers = {"POLOŽKA", "HODNOTA"};
  const TSeznamd& lines = planner.BatchLines();
  view.rows.push_back({"Sešit", run.workbook});
  view.rows.push_back({"Délka trasy", run.route ? Metres(planner.RouteLength()) : kNotReached});
  view.rows.push_back({"Náročnost dávky", run.effortMin ? Minutes(*run.effortMin) : kNotReached});
  view.rows.push_back({"Čas výpočtu", run.routeTime.empty() ? kNotReached : run.routeTime});
  view.rows.push_back({"Řádky dávky", FormatInt(lines.Count())});
  view.rows.push_back({"Pozice", FormatInt(static_cast<long long>(DistinctAddresses(lines)))});
  view.rows.push_back({"Objednávky", FormatInt(static_cast<long long>(DistinctOrders(lines)))});
  view.rows.push_back({"Mimo trasu", NotOnRoute(run)});
  if (run.shortest)
    AddShortestRows(view, *run.shortest, planner.RouteLength());
  return view;
}

}  // namespace trasor::cli
