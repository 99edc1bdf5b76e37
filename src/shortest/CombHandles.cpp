#include "shortest/CombHandles.h"

#include <algorithm>
#include <utility>

namespace trasor {

namespace {

// Hopcroft and Tarjan: the blocks by a depth-first search that keeps the edges it walks on a
// stack and closes a block where a stop's subtree reaches no higher than the stop itself.
class Blocks {
 public:
  Blocks(int stops, const std::vector<std::pair<int, int>>& pairs)
      : next_(static_cast<std::size_t>(stops)),
        order_(static_cast<std::size_t>(stops), -1),
        low_(static_cast<std::size_t>(stops), 0) {
    for (const auto& [u, v] : pairs) {
      next_[static_cast<std::size_t>(u)].push_back(v);
      next_[static_cast<std::size_t>(v)].push_back(u);
    }
  }

  // Every part (its stops in rising order), and after it its blocks when it has more than one.
  std::vector<std::vector<int>> Handles() {
    std::vector<std::vector<int>> handles;
    for (int v = 0; v < static_cast<int>(next_.size()); ++v) {
      if (order_[static_cast<std::size_t>(v)] >= 0 || next_[static_cast<std::size_t>(v)].empty())
        continue;
      blocks_.clear();
      part_.clear();
      Visit(v, -1);
      std::sort(part_.begin(), part_.end());
      handles.push_back(part_);
      if (blocks_.size() > 1) {
        for (std::vector<int>& block : blocks_) {
          if (block.size() >= 3) {
            std::sort(block.begin(), block.end());
            handles.push_back(std::move(block));
          }
        }
      }
    }
    return handles;
  }

 private:
  void Visit(int u, int parent) {
    order_[static_cast<std::size_t>(u)] = low_[static_cast<std::size_t>(u)] = counter_++;
    part_.push_back(u);
    for (const int v : next_[static_cast<std::size_t>(u)]) {
      if (v == parent)
        continue;
      if (order_[static_cast<std::size_t>(v)] < 0) {
        edges_.emplace_back(u, v);
        Visit(v, u);
        low_[static_cast<std::size_t>(u)] =
            std::min(low_[static_cast<std::size_t>(u)], low_[static_cast<std::size_t>(v)]);
        if (low_[static_cast<std::size_t>(v)] >= order_[static_cast<std::size_t>(u)])
          CloseBlock(u, v);
      } else if (order_[static_cast<std::size_t>(v)] < order_[static_cast<std::size_t>(u)]) {
        edges_.emplace_back(u, v);
        low_[static_cast<std::size_t>(u)] =
            std::min(low_[static_cast<std::size_t>(u)], order_[static_cast<std::size_t>(v)]);
      }
    }
  }

  // The edges on the stack down to the tree edge u-v form one block.
  void CloseBlock(int u, int v) {
    std::vector<int> block;
    while (!edges_.empty()) {
      const std::pair<int, int> edge = edges_.back();
      edges_.pop_back();
      for (const int end : {edge.first, edge.second}) {
        if (std::find(block.begin(), block.end(), end) == block.end())
          block.push_back(end);
      }
      if (edge == std::make_pair(u, v))
        break;
    }
    blocks_.push_back(std::move(block));
  }

  std::vector<std::vector<int>> next_;
  std::vector<int> order_;
  std::vector<int> low_;
  int counter_ = 0;
  std::vector<std::pair<int, int>> edges_;
  std::vector<std::vector<int>> blocks_;
  std::vector<int> part_;
};

}  // namespace

std::vector<std::vector<int>> CombHandles(int stops,
                                          const std::vector<std::pair<int, int>>& fractional) {
  return Blocks(stops, fractional).Handles();
}

}  // namespace trasor
