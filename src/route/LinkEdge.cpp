#include "data/NumberText.h"
#include "planner/TPlanner.h"

namespace trasor {

// The to-node learns its predecessor first, then the from-node its successor.
void TPlanner::LinkEdge(const TSeznamh& edges, int i) {
  const int from = edges.GetZ(i);
  const int to = edges.GetDo(i);
  positions_->SetPred(to, FormatInt(from));
  positions_->SetPo(from, FormatInt(to));
}

}  // namespace trasor
