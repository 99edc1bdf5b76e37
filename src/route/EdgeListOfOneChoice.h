#pragma once

#include <memory>

#include "route/uHrany.h"

namespace trasor {

// Holds a fresh candidate edge list in the planner's Edges for one routing choice and frees it
// when the choice ends, also when it ends with an error, so that Edges is null between choices.
class EdgeListOfOneChoice {
 public:
  explicit EdgeListOfOneChoice(std::unique_ptr<TSeznamh>& slot) : slot_(slot) {
    slot_ = std::make_unique<TSeznamh>();
  }
  ~EdgeListOfOneChoice() { slot_.reset(); }
  EdgeListOfOneChoice(const EdgeListOfOneChoice&) = delete;
  EdgeListOfOneChoice& operator=(const EdgeListOfOneChoice&) = delete;

 private:
  std::unique_ptr<TSeznamh>& slot_;
};

}  // namespace trasor
