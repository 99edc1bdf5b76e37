#include "data/NumberText.h"
#include "planner/EffortFormula.h"
#include "planner/TPlanner.h"

namespace trasor {

namespace {

float SingleNumber(const std::string& text) {
  return SingleParameter(ParseReal(text));
}

}  // namespace

// The parameters are converted in the order v, U, W, q, with the node set rebuilt from the batch
// between U and W: a bad v or U leaves the routed nodes in place, a bad W or q finds them rebuilt.
// A speed or a pallet size of 0, and a negative or overlarge parameter, are refused by the formula
// before it computes.
float TPlanner::BatchEffort(const EffortParams& params) {
  const float length = static_cast<float>(routeLength_);
  const float v = SingleNumber(params.v);
  const float u = SingleNumber(params.U);
  positions_->Clear();
  BuildNodes();
  const float positionCount = static_cast<float>(positions_->Count());
  const float w = SingleNumber(params.W);
  const float q = SingleNumber(params.q);
  return EffortFormula(length, v, u, positionCount, w, q);
}

}  // namespace trasor
