#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"
#include "route/CheapestEdge.h"
#include "route/TourLegCosts.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

constexpr const char* kStartPosition = "08-07-01c";
// Metres: how much farther from the start (in Z) a node of rack rows 07 and 08 may lie than the
// tail and still be taken first.
constexpr long double kTowardsStartSlack = 1.88L;

bool InCrossRowsAtStart(int row) {
  return row > 6 && row < 9;  // rack rows 07 and 08
}

// The rules that steer the tour: first along rack rows 07 and 08 from the start, then to the
// farthest aisle (rack rows 01 and 02), then aisle by aisle back towards the start. Each rule
// takes the cheapest edge that meets it; the first rule that finds one decides.
//
// The candidates of one choice are the edges from the route tail. Each candidate is offered to
// every rule it meets, and each rule keeps the edge that the sorted candidate list would present
// first among those meeting it (CheapestEdge.h): the first rule that kept one decides, as walking
// the sorted list rule by rule would, without building and sorting the list.
class TourChoice {
 public:
  TourChoice(const TSeznamp& nodes, TourLegCosts& costs, int tail)
      : nodes_(nodes), costs_(costs), tail_(tail) {
    rowFrom_ = nodes.NodeRow(tail);
    aisleFrom_ = AisleOfRowNumber(rowFrom_);
  }

  void Offer(int to, float cost) {
    const EdgeRank edge{cost, to};
    const int rowTo = nodes_.NodeRow(to);
    const int aisleTo = AisleOfRowNumber(rowTo);
    const bool crossRows = InCrossRowsAtStart(rowTo);
    // R1: along rows 07 and 08, unless the node lies 1.88 m or more farther from the start.
    if (crossRows && TailTowardsStart() > costs_.StartDistance(to))
      rules_[0].Offer(edge);
    // R2: stay in the aisle (never aisle 0), or keep to rows 07 and 08.
    if ((aisleFrom_ == aisleTo && aisleTo != 0) || crossRows)
      rules_[1].Offer(edge);
    if (rowTo < 3)  // R3
      rules_[2].Offer(edge);
    if (rowTo == 11 && rowFrom_ < 3)  // R4
      rules_[3].Offer(edge);
    if (rowTo < 5 || rowTo == 11)  // R5
      rules_[4].Offer(edge);
    if (rowTo < 10 || rowTo == 12)  // R6
      rules_[5].Offer(edge);
    if (rowTo < 13 && AtTurningPlace())  // R7
      rules_[6].Offer(edge);
    if (rowTo < 15)  // R8
      rules_[7].Offer(edge);
    rules_[8].Offer(edge);  // R9
  }

  // The to-node of the edge chosen, or kNone when there was no candidate.
  int Chosen() const {
    for (const FirstInSortedOrder& rule : rules_) {
      if (rule.Found())
        return rule.To();
    }
    return kNone;
  }

 private:
  long double TailTowardsStart() {
    if (!towardsStart_)
      towardsStart_ = static_cast<long double>(costs_.StartDistance(tail_)) + kTowardsStartSlack;
    return *towardsStart_;
  }

  // R7 turns only from the end of rack row 12 at section 29, from rack row 5 at section 1 and
  // from rack row 10.
  bool AtTurningPlace() {
    if (!turningPlace_) {
      turningPlace_ = (rowFrom_ == 12 && nodes_.NodeSection(tail_) == 29) ||
                      (rowFrom_ == 5 && nodes_.NodeSection(tail_) == 1) || rowFrom_ == 10;
    }
    return *turningPlace_;
  }

  const TSeznamp& nodes_;
  TourLegCosts& costs_;
  int tail_;
  int rowFrom_;
  int aisleFrom_;
  std::optional<long double> towardsStart_;
  std::optional<bool> turningPlace_;
  std::array<FirstInSortedOrder, 9> rules_;
};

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
    const int tail = RouteTail(nodes, linkable);
    if (tail == kNone)
      throw InternalError("the tour between aisles has no route tail");
    // Candidates join in node-list order, so of equal costs the later node comes first.
    TourChoice choice(nodes, costs, tail);
    for (const int k : boundary) {
      if (nodes.PredNumber(k) == kNone)
        choice.Offer(k, costs.MapDistance(tail, k));
    }
    const int chosen = choice.Chosen();
    if (chosen == kNone)
      throw InternalError("the tour between aisles has no candidate edge from node " +
                          FormatInt(tail));
    // The to-node learns its predecessor first, then the from-node its successor (LinkEdge).
    nodes.SetPred(chosen, FormatInt(tail));
    nodes.SetPo(tail, FormatInt(chosen));
  }
}

}  // namespace trasor
