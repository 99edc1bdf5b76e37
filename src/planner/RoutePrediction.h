#pragma once

#include <string>
#include <unordered_set>

#include "data/uData.h"

namespace trasor {

// What the route command will make of a batch, learned by running it on private planners so that
// the answer is the route command's own and cannot drift from it.
struct RoutePrediction {
  // Addresses on which the route command ends with a conversion error (a field it reads is no
  // number). Any one of them in the batch stops it.
  std::unordered_set<std::string> stopping;
  // Addresses that the route result names as not on the route, once the stopping ones are gone.
  std::unordered_set<std::string> notOnRoute;
};

// The lines are those that take part (Test "0"), as LoadBatch leaves them. Costs one route
// computation of the batch, and one of a single line for each address with a field that is no
// number or separators that are no hyphens.
RoutePrediction PredictRoute(const TSeznamd& lines);

}  // namespace trasor
