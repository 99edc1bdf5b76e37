#pragma once

#include <string>
#include <utility>
#include <vector>

#include "planner/TPlanner.h"
#include "route/uPozice.h"

namespace trasor::testing {

// One batch line as the tests write it: order number and position address.
struct OrderLine {
  std::string order;
  std::string address;
};

// Replaces the planner's batch by lines of order "1" at the given addresses, as an import would
// leave them (Poradi "99999", Test "0").
inline void SetBatch(TPlanner& planner, const std::vector<std::string>& addresses) {
  planner.BatchLines().Clear();
  for (const std::string& address : addresses)
    planner.BatchLines().AddData("1", address, "P", "popis", "1", "99999", "0");
}

inline void SetOrderBatch(TPlanner& planner, const std::vector<OrderLine>& lines) {
  planner.BatchLines().Clear();
  for (const OrderLine& line : lines)
    planner.BatchLines().AddData(line.order, line.address, "P", "popis", "1", "99999", "0");
}

// The node texts in list order.
inline std::vector<std::string> NodeTexts(const TSeznamp& nodes) {
  std::vector<std::string> texts;
  for (const TPozice& node : nodes.Nodes())
    texts.push_back(node.Pozice);
  return texts;
}

// The route's addresses in route order.
inline std::vector<std::string> RouteTexts(const TSeznamp& nodes) {
  std::vector<std::string> texts;
  for (int p = 0; p < nodes.RouteCount(); ++p)
    texts.push_back(nodes.GetPozice(nodes.RouteAt(p)));
  return texts;
}

inline std::vector<std::string> RouteTexts(const std::vector<TPozice>& route) {
  std::vector<std::string> texts;
  for (const TPozice& node : route)
    texts.push_back(node.Pozice);
  return texts;
}

// Runs the node set and both planning stages on the planner's batch, as the route command does,
// without numbering or locking anything.
inline void PlanRoute(TPlanner& planner) {
  planner.Positions().Clear();
  planner.BuildNodes();
  planner.BuildBoundaryNodes();
  planner.PlanTourBetweenAisles();
  planner.SequenceInsideAisles();
  planner.Positions().ExtractRoute();
}

}  // namespace trasor::testing
