#include "planner/RoutePrediction.h"

#include <optional>
#include <vector>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "planner/TPlanner.h"
#include "warehouse/Address.h"
#include "warehouse/AddressFieldError.h"

namespace trasor {

namespace {

// Whether the route command stops on this address alone. What it reads of an address depends on
// the address (its rack row, whether its place is in the map, whether it becomes a boundary node)
// and not on the other lines, so the lone line answers for the whole batch; the full route below
// confirms it. The scratch planner is reset for each address: building one costs more than
// routing a single line.
bool StopsTheRoute(TPlanner& scratch, const std::string& address) {
  scratch.Reset();
  scratch.BatchLines().AddData("", address, "", "", "1", std::string(kNoneText), "0");
  try {
    scratch.ComputeRoute();
    return false;
  } catch (const AddressFieldError&) {
    return true;
  }
}

// The route over the lines whose address is not in `left out`; AddressFieldError when one of the
// others stops it.
std::vector<std::string> NotOnRouteWithout(const TSeznamd& lines,
                                           const std::unordered_set<std::string>& leftOut) {
  TPlanner scratch;
  for (const TData& line : lines.Lines()) {
    if (leftOut.count(line.Adresa) == 0) {
      scratch.BatchLines().AddData(line.Objednavka, line.Adresa, line.Pnc, line.Popis, line.Kusu,
                                   line.Poradi, line.Test);
    }
  }
  const std::optional<RouteResult> route = scratch.ComputeRoute();
  return route ? route->notOnRoute : std::vector<std::string>();
}

}  // namespace

RoutePrediction PredictRoute(const TSeznamd& lines) {
  RoutePrediction prediction;
  std::unordered_set<std::string> tried;
  TPlanner scratch;
  for (const TData& line : lines.Lines()) {
    if (!tried.insert(line.Adresa).second ||
        (FieldsThatAreNoNumber(line.Adresa).empty() && HasHyphenSeparators(line.Adresa)))
      continue;
    if (StopsTheRoute(scratch, line.Adresa))
      prediction.stopping.insert(line.Adresa);
  }
  // Should the full route still stop on an address, that address joins the stopping ones and the
  // route is run again without it, so the prediction is always the route command's own.
  for (;;) {
    try {
      const std::vector<std::string> missing = NotOnRouteWithout(lines, prediction.stopping);
      prediction.notOnRoute.insert(missing.begin(), missing.end());
      return prediction;
    } catch (const AddressFieldError& error) {
      if (!prediction.stopping.insert(error.Address()).second)
        throw InternalError("the route stopped again on " + error.Address());
    }
  }
}

}  // namespace trasor
