#include <string>

#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"

namespace trasor {

namespace {

constexpr const char* kStartPosition = "08-07-01c";
// Metres between the aisle's entry and exit node above which the stretch is steered by the
// distance to the exit rather than kept to one rack row.
constexpr float kModeThreshold = 25.0f;

}  // namespace

// The tail of the tour goes back to the start, which closes the tour.
void TPlanner::CloseTourAtStart() {
  TSeznamp& nodes = *positions_;
  int tail = kNone;
  for (int i = 0; i < nodes.Count(); ++i) {
    if (nodes.PredNumber(i) < kNone && nodes.PoNumber(i) == kNone)
      tail = i;
  }
  if (tail != kNone)
    nodes.SetPo(tail, FormatInt(nodes.IndexOfPozice(kStartPosition)));
}

// Cuts the links between two nodes of the aisle and keeps those to and from the outside: the
// node entered from outside becomes the entry node, the node that leads outside the exit node,
// the nodes between them unrouted. Each node's decision reads only its own links and its
// neighbours' aisles, so the scan order does not matter.
void TPlanner::DetachAisleLinks(int aisle) {
  TSeznamp& nodes = *positions_;
  for (int x = 0; x < nodes.Count(); ++x) {
    if (nodes.UliceNumber(x) != aisle || nodes.PredIsNone(x) || nodes.PoIsNone(x))
      continue;
    const bool fromInside = nodes.UliceNumber(nodes.PredNumber(x)) == aisle;
    const bool toInside = nodes.UliceNumber(nodes.PoNumber(x)) == aisle;
    if (toInside)
      nodes.SetPo(x, std::string(kNoneText));
    if (fromInside)
      nodes.SetPred(x, std::string(kNoneText));
  }
}

// Mode 1 steers by the distance to the exit node; mode 0, for an entry and exit at most 25 m
// apart, keeps to the current rack row. An aisle without an entry or an exit gets mode 1.
int TPlanner::ChooseAisleMode(int aisle) const {
  const TSeznamp& nodes = *positions_;
  int entry = kNone;
  int exit = kNone;
  for (int i = 0; i < nodes.Count(); ++i) {
    if (nodes.UliceNumber(i) != aisle)
      continue;
    if (nodes.PredNumber(i) < kNone)
      entry = i;
    if (nodes.PoNumber(i) < kNone)
      exit = i;
  }
  if (entry == kNone || exit == kNone)
    return 1;
  return AisleDistance(entry, exit) > kModeThreshold ? 1 : 0;
}

int TPlanner::AisleExitNode(int aisle) const {
  const TSeznamp& nodes = *positions_;
  int exit = kNone;
  for (int i = 0; i < nodes.Count(); ++i) {
    if (nodes.UliceNumber(i) == aisle && nodes.PoNumber(i) < kNone &&
        nodes.UliceNumber(nodes.PoNumber(i)) != aisle) {
      exit = i;
    }
  }
  return exit;
}

// The node before the start in the closed tour becomes the end of the route.
void TPlanner::OpenTourAtStart() {
  TSeznamp& nodes = *positions_;
  const int start = nodes.IndexOfPozice(kStartPosition);
  int last = kNone;
  for (int i = 0; i < nodes.Count(); ++i) {
    if (nodes.PoNumber(i) == start)
      last = i;
  }
  if (last != kNone)
    nodes.SetPo(last, std::string(kNoneText));
}

}  // namespace trasor
