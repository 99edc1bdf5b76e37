#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"
#include "route/EdgeListOfOneChoice.h"
#include "route/TourLegCosts.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

constexpr const char* kStartPosition = "08-07-01c";
// Metres: how much farther from the start (in Z) a node of rack rows 07 and 08 may lie than the
// tail and still be taken first.
constexpr long double kTowardsStartSlack = 1.88L;

// What the rules know of one candidate edge.
struct TourEdge {
  int rowFrom;
  int sectionFrom;  // read only by R7
  int aisleFrom;
  int rowTo;
  int aisleTo;
};

bool InCrossRowsAtStart(int row) {
  return row > 6 && row < 9;  // rack rows 07 and 08
}

// The rules that steer the tour: first along rack rows 07 and 08 from the start, then to the
// farthest aisle (rack rows 01 and 02), then aisle by aisle back towards the start. Each rule
// takes the cheapest edge that meets it; the first rule that finds one decides.
int ChooseTourEdge(const TSeznamh& edges, const TSeznamp& nodes, TourLegCosts& costs) {
  auto edgeAt = [&](int i) {
    const int from = edges.GetZ(i);
    const int to = edges.GetDo(i);
    const int rowFrom = nodes.NodeRow(from);
    const int rowTo = nodes.NodeRow(to);
    return TourEdge{rowFrom, 0, AisleOfRowNumber(rowFrom), rowTo, AisleOfRowNumber(rowTo)};
  };
  auto firstMeeting = [&](const std::function<bool(int, const TourEdge&)>& rule) {
    for (int i = 0; i < edges.Count(); ++i) {
      if (rule(i, edgeAt(i)))
        return i;
    }
    return -1;
  };
  const std::vector<std::function<bool(int, const TourEdge&)>> rules = {
      // R1: along rows 07 and 08, unless the node lies 1.88 m or more farther from the start.
      [&](int i, const TourEdge& e) {
        return InCrossRowsAtStart(e.rowTo) &&
               static_cast<long double>(costs.StartDistance(edges.GetZ(i))) + kTowardsStartSlack >
                   costs.StartDistance(edges.GetDo(i));
      },
      // R2: stay in the aisle (never aisle 0), or keep to rows 07 and 08.
      [](int, const TourEdge& e) {
        return (e.aisleFrom == e.aisleTo && e.aisleTo != 0) || InCrossRowsAtStart(e.rowTo);
      },
      [](int, const TourEdge& e) { return e.rowTo < 3; },                     // R3
      [](int, const TourEdge& e) { return e.rowTo == 11 && e.rowFrom < 3; },  // R4
      [](int, const TourEdge& e) { return e.rowTo < 5 || e.rowTo == 11; },    // R5
      [](int, const TourEdge& e) { return e.rowTo < 10 || e.rowTo == 12; },   // R6
      [&](int i, const TourEdge& e) {                                         // R7
        const bool turningPlace = (e.rowFrom == 12 && nodes.NodeSection(edges.GetZ(i)) == 29) ||
                                  (e.rowFrom == 5 && nodes.NodeSection(edges.GetZ(i)) == 1) ||
                                  e.rowFrom == 10;
        return turningPlace && e.rowTo < 13;
      },
      [](int, const TourEdge& e) { return e.rowTo < 15; },  // R8
      [](int, const TourEdge&) { return true; },            // R9
  };
  for (const auto& rule : rules) {
    const int chosen = firstMeeting(rule);
    if (chosen >= 0)
      return chosen;
  }
  return -1;
}

// The route tail: the first node that has been reached and has no successor yet. The tour links
// boundary nodes alone: a node that is neither one nor linked already keeps Pred "99999" and is
// never the tail, so the tail is sought among the others (in list order).
int RouteTail(const TSeznamp& nodes, const std::vector<int>& linkable) {
  for (const int i : linkable) {
    if (nodes.PredNumber(i) < kNone && nodes.PoNumber(i) == kNone)
      return i;
  }
  return kNone;
}

}  // namespace

void TPlanner::PlanTourBetweenAisles() {
  TSeznamp& nodes = *positions_;
  nodes.AddPozice(kStartPosition, "1", std::string(kNoneText), std::string(kNoneText), "0");
  const int start = nodes.IndexOfPozice(kStartPosition);
  // The start node is its own predecessor: reached, and the first route tail.
  nodes.SetPred(start, FormatInt(start));
  const int n = nodes.Count();
  std::vector<int> boundary;
  std::vector<int> linkable;
  for (int k = 0; k < n; ++k) {
    const bool isBoundary = nodes.HranicniNumber(k) == 1;
    if (isBoundary)
      boundary.push_back(k);
    if (isBoundary || !nodes.PredIsNone(k))
      linkable.push_back(k);
  }
  TourLegCosts costs(*map_, nodes);
  while (nodes.HasUnlinkedBoundary()) {
    const EdgeListOfOneChoice choice(edges_);
    const int tail = RouteTail(nodes, linkable);
    if (tail == kNone)
      throw InternalError("the tour between aisles has no route tail");
    for (const int k : boundary) {
      if (nodes.PredNumber(k) == kNone)
        edges_->AddHrana(tail, k, costs.MapDistance(tail, k));
    }
    edges_->SortByDelka();
    const int chosen = ChooseTourEdge(*edges_, nodes, costs);
    if (chosen < 0)
      throw InternalError("the tour between aisles has no candidate edge from node " +
                          FormatInt(tail));
    LinkEdge(*edges_, chosen);
  }
}

}  // namespace trasor
