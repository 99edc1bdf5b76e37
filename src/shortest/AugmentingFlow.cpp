/*
 * Stores a network as arcs paired with their reverse twins and sends flow through it one shortest
 * path at a time. Callers add arcs, then call Augment until it returns 0; Restore brings back an
 * earlier network for the next run.
 */
#include "shortest/AugmentingFlow.h"

#include <algorithm>

namespace trasor {

AugmentingFlow::AugmentingFlow(int vertices)
    : out_(static_cast<std::size_t>(vertices)),
      via_(static_cast<std::size_t>(vertices), kUnreached) {}

// The first call makes arcs 0 and 1, the next 2 and 3, so a ^ 1 turns either of a pair into the
// other.
void AugmentingFlow::AddArc(int from, int to, double capacity) {
  out_[static_cast<std::size_t>(from)].push_back(static_cast<int>(arcs_.size()));
  arcs_.push_back({to, capacity, capacity});
  out_[static_cast<std::size_t>(to)].push_back(static_cast<int>(arcs_.size()));
  arcs_.push_back({from, 0, 0});
}

// The count must be even, as ArcCount gives it, or an arc would lose its twin.
void AugmentingFlow::Restore(std::size_t arcs) {
  // Later arcs stand last in every vertex's list.
  for (std::vector<int>& out : out_) {
    while (!out.empty() && static_cast<std::size_t>(out.back()) >= arcs)
      out.pop_back();
  }
  arcs_.resize(std::min(arcs, arcs_.size()));
  for (Arc& arc : arcs_)
    arc.left = arc.capacity;
}

double AugmentingFlow::Augment(int source, int sink, double least, double most) {
  std::fill(via_.begin(), via_.end(), kUnreached);
  via_[static_cast<std::size_t>(source)] = kSource;
  std::vector<int> queue{source};
  for (std::size_t q = 0; q < queue.size() && via_[static_cast<std::size_t>(sink)] == kUnreached;
       ++q) {
    for (const int a : out_[static_cast<std::size_t>(queue[q])]) {
      const Arc& arc = arcs_[static_cast<std::size_t>(a)];
      // Arcs with no more than least left count as full, which keeps rounding remainders from
      // opening paths.
      if (arc.left > least && via_[static_cast<std::size_t>(arc.to)] == kUnreached) {
        via_[static_cast<std::size_t>(arc.to)] = a;
        queue.push_back(arc.to);
      }
    }
  }
  if (via_[static_cast<std::size_t>(sink)] == kUnreached)
    return 0;
  double push = most;
  for (int v = sink; v != source;) {
    const auto a = static_cast<std::size_t>(via_[static_cast<std::size_t>(v)]);
    // With most 5 and arcs having 3 and 2 left, push becomes 2.
    push = std::min(push, arcs_[a].left);
    v = From(a);
  }
  for (int v = sink; v != source;) {
    const auto a = static_cast<std::size_t>(via_[static_cast<std::size_t>(v)]);
    arcs_[a].left -= push;
    // What the twin gains lets a later path take this flow back.
    arcs_[a ^ 1].left += push;
    v = From(a);
  }
  return push;
}

}  // namespace trasor
