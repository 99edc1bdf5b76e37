#include <string>
#include <unordered_set>
#include <vector>

#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"
#include "planner/WorksheetRowsText.h"
#include "warehouse/AddressFieldError.h"

namespace trasor {

namespace {

// Distinct addresses of the batch lines that take part in the nodes (Test "0"), in batch order,
// whose position the route does not hold: rack rows outside the aisles, places of the cross rows
// that the map lacks, aisle places that no boundary node leads to.
// Pozice is unique among the nodes, so an address is on the route when its node is.
std::vector<bool> NodesOnRoute(const TSeznamp& nodes) {
  std::vector<bool> onRoute(static_cast<std::size_t>(nodes.Count()), false);
  for (int p = 0; p < nodes.RouteCount(); ++p)
    onRoute[static_cast<std::size_t>(nodes.RouteAt(p))] = true;
  return onRoute;
}

std::vector<std::string> PositionsNotOnRoute(const TSeznamd& lines, const TSeznamp& nodes) {
  const std::vector<bool> onRoute = NodesOnRoute(nodes);
  std::vector<std::string> missing;
  std::unordered_set<std::string> named;
  for (const TData& line : lines.Lines()) {
    if (line.Test != "0")
      continue;
    const int node = nodes.IndexOfPozice(line.Adresa);
    if (node != kNone && onRoute[static_cast<std::size_t>(node)])
      continue;
    if (named.insert(line.Adresa).second)
      missing.push_back(line.Adresa);
  }
  return missing;
}

// The parser's text, then the address and where the worksheet holds it:
// "'0x' není platné celé číslo — adresa 08-0x-01c na řádku 4".
std::string NamingTheAddress(const AddressFieldError& error, const std::vector<int>& rows) {
  std::string text = std::string(error.what()) + " — adresa " + error.Address();
  if (!rows.empty()) {
    text += ' ';
    text += OnWorksheetRows(rows);
  }
  return text;
}

}  // namespace

std::optional<RouteResult> TPlanner::ComputeRoute() {
  if (routeLocked_ != 0)
    return std::nullopt;
  try {
    return RouteTheBatch();
  } catch (const AddressFieldError& error) {
    // What was done until the error stays, as it would without the catch.
    throw AddressFieldError(NamingTheAddress(error, WorksheetRowsOf(error.Address())),
                            error.Address(), error.Field());
  }
}

RouteResult TPlanner::RouteTheBatch() {
  positions_->Clear();
  BuildNodes();
  BuildBoundaryNodes();
  PlanTourBetweenAisles();
  SequenceInsideAisles();
  positions_->ExtractRoute();
  const int m = positions_->RouteCount();
  if (m > 1)
    routeLocked_ = 1;
  RouteResult result;
  result.route.reserve(static_cast<std::size_t>(m));
  for (int p = 0; p < m; ++p)
    result.route.push_back(positions_->Nodes()[static_cast<std::size_t>(positions_->RouteAt(p))]);
  result.notOnRoute = PositionsNotOnRoute(*batchLines_, *positions_);
  NumberBatchLines();
  batchLines_->SortByPoradi();
  routeReady_ = 1;
  result.lengthM = MeasureRoute();
  routeLength_ = static_cast<int>(RoundHalfEven(result.lengthM));
  lastRoute_ = result;
  return result;
}

// Every line gets the place of its position in the route, counted from 1; a position that the
// route holds twice keeps the later place, lines off the route keep what they had.
void TPlanner::NumberBatchLines() {
  // By node: Pozice is unique among the nodes. 0 for a node off the route.
  std::vector<int> placeOf(static_cast<std::size_t>(positions_->Count()), 0);
  for (int p = 0; p < positions_->RouteCount(); ++p)
    placeOf[static_cast<std::size_t>(positions_->RouteAt(p))] = p + 1;
  for (int i = 0; i < batchLines_->Count(); ++i) {
    const int node = positions_->IndexOfPozice(batchLines_->GetAdresa(i));
    if (node != kNone && placeOf[static_cast<std::size_t>(node)] > 0)
      batchLines_->SetPoradi(i, FormatInt(placeOf[static_cast<std::size_t>(node)]));
  }
}

}  // namespace trasor
