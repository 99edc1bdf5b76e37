#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"
#include "warehouse/Distances.h"

namespace trasor {

namespace {
constexpr const char* kStartPosition = "08-07-01c";
}  // namespace

float TPlanner::MapDistance(int a, int b) const {
  return trasor::MapDistance(*map_, positions_->GetPozice(a), positions_->GetPozice(b));
}

float TPlanner::AisleDistance(int a, int b) const {
  return trasor::AisleDistance(positions_->GetPozice(a), positions_->GetPozice(b));
}

// Measured to the node at which the route leaves a's aisle. An aisle that the route does not
// leave has no such node; that is refused rather than measured to some other node.
float TPlanner::ExitDistance(int a) const {
  const int aisle = positions_->UliceNumber(a);
  const int exit = AisleExitNode(aisle);
  if (exit == kNone) {
    throw InternalError("aisle " + FormatInt(aisle) + " of node " + FormatInt(a) +
                        " has no exit node");
  }
  return AlongAisleDistance(positions_->GetPozice(a), positions_->GetPozice(exit));
}

float TPlanner::StartDistance(int a) const {
  const int start = positions_->IndexOfPozice(kStartPosition);
  return trasor::StartDistance(*map_, positions_->GetPozice(start), positions_->GetPozice(a));
}

}  // namespace trasor
