#include "cli/SummaryView.h"

#include <optional>
#include <set>
#include <string>

#include "data/NumberText.h"
#include "shortest/ShortestGap.h"

namespace trasor::cli {
namespace {

constexpr const char* kNotReached = "-";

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

std::string Count(std::size_t count) {
  return FormatInt(static_cast<long long>(count));
}

// Per cent to one decimal, as a number text ("8,7").
std::string Percent(long double percent) {
  return FormatReal(RoundHalfEven(percent * 10) / 10);
}

// How much longer the planner's route is than the shortest one, in per cent of the planned one.
std::optional<std::string> GapPercent(long long plannedM, long long shortestM) {
  if (plannedM <= 0)
    return std::nullopt;
  return Percent(static_cast<long double>(plannedM - shortestM) * 100 / plannedM);
}

// The rows as the reader wants them: a person gets one cell per result with its unit and notes
// beside the number, a program one typed number per row with the unit in the caption.
class SummaryRows {
 public:
  SummaryRows(GridView& view, SummaryFor reader)
      : view_(view), programs_(reader == SummaryFor::Programs) {}

  bool ForPrograms() const { return programs_; }

  void Text(const std::string& caption, const std::string& value) {
    view_.rows.push_back({caption, value});
  }

  // A number (a number text with the decimal comma) in `unit`, or nullopt for a result the run
  // did not reach. `aside` follows the number where a person reads it ("782 m, nejlepší
  // nalezená").
  void Number(const std::string& caption, const std::optional<std::string>& number, Unit unit,
              const std::string& aside = {}) {
    if (programs_) {
      const std::string symbol = UnitSymbol(unit);
      Typed(caption + (symbol.empty() ? "" : " [" + symbol + "]"), number.value_or(""));
      return;
    }
    Typed(caption, number ? *number + UnitSuffix(unit) + aside : kNotReached, unit);
  }

  void Percentage(const std::string& caption, const std::optional<std::string>& percent) {
    Typed(programs_ ? caption + " [%]" : caption,
          programs_ ? percent.value_or("") : percent.value_or(kNotReached));
  }

 private:
  void Typed(const std::string& caption, const std::string& value, Unit unit = Unit::None) {
    view_.rows.push_back({caption, value});
    view_.SetCellType(view_.rows.size() - 1, 1, NumberCell(programs_ ? Unit::None : unit));
  }

  GridView& view_;
  bool programs_;
};

std::optional<std::string> Metres(long long metres) {
  return FormatInt(metres);
}

std::optional<std::string> Minutes(std::optional<float> minutes) {
  if (!minutes)
    return std::nullopt;
  return FormatReal(*minutes);
}

// The timer's text "0,004 sekund" without its unit.
std::optional<std::string> Seconds(const std::string& timeText) {
  if (timeText.empty())
    return std::nullopt;
  const std::string suffix = UnitSuffix(Unit::Seconds);
  if (timeText.size() > suffix.size() && timeText.ends_with(suffix))
    return timeText.substr(0, timeText.size() - suffix.size());
  return timeText;
}

void AddNotOnRoute(SummaryRows& rows, const PlanRun& run) {
  if (!run.route) {
    rows.Number("Mimo trasu", std::nullopt, Unit::None);
    if (rows.ForPrograms())
      rows.Text("Pozice mimo trasu", "");
    return;
  }
  const auto& missing = run.route->notOnRoute;
  std::string list;
  for (std::size_t i = 0; i < missing.size(); ++i)
    list += (i == 0 ? "" : ", ") + missing[i];
  if (rows.ForPrograms()) {
    rows.Number("Mimo trasu", Count(missing.size()), Unit::None);
    rows.Text("Pozice mimo trasu", list);
    return;
  }
  rows.Number("Mimo trasu", Count(missing.size()), Unit::None, list.empty() ? "" : ": " + list);
}

std::string Proof(const ShortestPath& path) {
  return ", " + QualityText(path);
}

std::optional<std::string> Number(const std::optional<long double>& value) {
  if (!value)
    return std::nullopt;
  return FormatReal(*value);
}

// The route's length; for programs also what is proven of it: the lower bound and the gap, 0 for
// a route proven the shortest.
void AddPath(SummaryRows& rows, const std::string& caption, const ShortestPath& path) {
  rows.Number(caption, Metres(path.lengthM), Unit::Metres, Proof(path));
  if (!rows.ForPrograms())
    return;
  rows.Number(caption + ", dolní mez", Number(LowerBoundDownM(path)), Unit::Metres);
  rows.Percentage(caption + ", nad optimem nejvýše", Number(GapPercentUp(path, 1)));
}

void AddLonger(SummaryRows& rows, const std::string& caption, long long plannedM,
               long long shortestM) {
  const auto percent = GapPercent(plannedM, shortestM);
  if (rows.ForPrograms()) {
    rows.Number(caption, Metres(plannedM - shortestM), Unit::Metres);
    rows.Percentage(caption, percent);
    return;
  }
  rows.Number(caption, Metres(plannedM - shortestM), Unit::Metres,
              percent ? " (" + *percent + " %)" : "");
}

void AddShortestRows(SummaryRows& rows, const ShortestRoutes& s, int routeLengthM) {
  const auto plannedRoundTrip =
      static_cast<long long>(RoundHalfEven(static_cast<long double>(s.plannedRoundTripM)));
  AddPath(rows, "Nejkratší trasa bez návratu", s.open);
  AddLonger(rows, "Optimální cesta delší o", routeLengthM, s.open.lengthM);
  rows.Number("Náročnost po nejkratší trase", Minutes(s.open.effortMin), Unit::Minutes);
  AddPath(rows, "Nejkratší trasa s návratem", s.roundTrip);
  rows.Number("Optimální cesta s návratem", Metres(plannedRoundTrip), Unit::Metres);
  AddLonger(rows, "S návratem delší o", plannedRoundTrip, s.roundTrip.lengthM);
  rows.Number("Náročnost s návratem", Minutes(s.roundTrip.effortMin), Unit::Minutes);
}

}  // namespace

GridView SummaryView(const PlanRun& run, const TPlanner& planner, SummaryFor reader) {
  GridView view;
  view.name = "Souhrn";
  view.headers = {"POLOŽKA", "HODNOTA"};
  view.columnTypes = {kTextCell, kTextCell};
  SummaryRows rows(view, reader);
  const TSeznamd& lines = planner.BatchLines();
  rows.Text("Sešit", run.workbook);
  rows.Number("Délka trasy", run.route ? Metres(planner.RouteLength()) : std::nullopt,
              Unit::Metres);
  rows.Number("Náročnost dávky", Minutes(run.effortMin), Unit::Minutes);
  rows.Number("Čas výpočtu", Seconds(run.routeTime), Unit::Seconds);
  rows.Number("Řádky dávky", Count(lines.Lines().size()), Unit::None);
  rows.Number("Pozice", Count(DistinctAddresses(lines)), Unit::None);
  rows.Number("Objednávky", Count(DistinctOrders(lines)), Unit::None);
  AddNotOnRoute(rows, run);
  if (run.shortest)
    AddShortestRows(rows, *run.shortest, planner.RouteLength());
  return view;
}

}  // namespace trasor::cli
