#include "shortest/TourArray.h"

#include <algorithm>

#include "shortest/TourCosts.h"

namespace trasor {

TourArray::TourArray(const StopCosts& costs, const std::vector<int>& tour)
    : costs_(costs), n_(costs.Stops()), order_(tour) {
  CheckTour(costs, tour);
  pos_.assign(static_cast<std::size_t>(n_), 0);
  fwd_.assign(static_cast<std::size_t>(n_), 0.0);
  bwd_.assign(static_cast<std::size_t>(n_), 0.0);
  local_.assign(static_cast<std::size_t>(n_) + 1, 0.0);
  base_.assign(static_cast<std::size_t>(n_ / kBlock) + 1, 0.0);
  for (int p = 0; p < n_; ++p) {
    pos_[static_cast<std::size_t>(order_[static_cast<std::size_t>(p)])] = p;
    PriceEdge(p);
    length_ += fwd_[static_cast<std::size_t>(p)];
  }
  UpdatePrefix(0, n_ - 1);
}

void TourArray::PriceEdge(int p) {
  const int from = At(p);
  const int to = At(p + 1);
  fwd_[static_cast<std::size_t>(p)] = Cost(from, to);
  bwd_[static_cast<std::size_t>(p)] = Cost(to, from);
}

// Prefix sums over the edges fromEdge..toEdge changed: their blocks are summed again, then the
// offsets of every later block.
void TourArray::UpdatePrefix(int fromEdge, int toEdge) {
  const int firstBlock = std::max(fromEdge, 0) / kBlock;
  const int lastBlock = std::min(toEdge, n_ - 1) / kBlock;
  for (int block = firstBlock; block <= lastBlock; ++block) {
    const int begin = block * kBlock;
    const int end = std::min(begin + kBlock, n_);
    double sum = 0;
    local_[static_cast<std::size_t>(begin)] = 0;
    for (int p = begin; p < end; ++p) {
      sum += bwd_[static_cast<std::size_t>(p)] - fwd_[static_cast<std::size_t>(p)];
      if ((p + 1) / kBlock == block)  // the prefix at the next position, when still this block's
        local_[static_cast<std::size_t>(p + 1)] = sum;
    }
  }
  basesValidThrough_ = std::min(basesValidThrough_, firstBlock);
}

void TourArray::CatchUpBases(int upTo) const {
  for (int block = basesValidThrough_ + 1; block <= upTo; ++block) {
    const int lastOfPrevious = block * kBlock - 1;
    // The previous block's full sum: its prefix at its last edge plus that edge.
    base_[static_cast<std::size_t>(block)] = base_[static_cast<std::size_t>(block - 1)] +
                                             local_[static_cast<std::size_t>(lastOfPrevious)] +
                                             (bwd_[static_cast<std::size_t>(lastOfPrevious)] -
                                              fwd_[static_cast<std::size_t>(lastOfPrevious)]);
  }
  basesValidThrough_ = std::max(basesValidThrough_, upTo);
}

void TourArray::Rotate(int first, int middle, int last) {
  RotateUnjournalled(first, middle, last);
  if (journalling_)
    journal_.push_back({false, first, middle, last});
}

void TourArray::Reverse(int i, int j) {
  ReverseUnjournalled(i, j);
  if (journalling_)
    journal_.push_back({true, i, j, 0});
}

void TourArray::RotateUnjournalled(int first, int middle, int last) {
  const int lenY = last - middle;
  const auto at = [](std::vector<double>& v, int p) { return v.begin() + p; };
  const double seamsBefore = fwd_[static_cast<std::size_t>(first - 1)] +
                             fwd_[static_cast<std::size_t>(middle - 1)] +
                             fwd_[static_cast<std::size_t>(last - 1)];
  std::rotate(order_.begin() + first, order_.begin() + middle, order_.begin() + last);
  for (int p = first; p < last; ++p)
    pos_[static_cast<std::size_t>(order_[static_cast<std::size_t>(p)])] = p;
  // The edges inside the two blocks keep their costs: edges first..last-2 hold the inner edges of
  // the first block, the seam between the blocks and the inner edges of the second; rotated they
  // must hold the second block's inner edges, the new seam, then the first block's.
  for (std::vector<double>* edges : {&fwd_, &bwd_}) {
    std::rotate(at(*edges, first), at(*edges, middle), at(*edges, last - 1));
    std::rotate(at(*edges, first + lenY - 1), at(*edges, last - 2), at(*edges, last - 1));
  }
  PriceEdge(first - 1);
  PriceEdge(first + lenY - 1);
  PriceEdge(last - 1);
  length_ += fwd_[static_cast<std::size_t>(first - 1)] +
             fwd_[static_cast<std::size_t>(first + lenY - 1)] +
             fwd_[static_cast<std::size_t>(last - 1)] - seamsBefore;
  UpdatePrefix(first - 1, last - 1);
}

void TourArray::ReverseUnjournalled(int i, int j) {
  const double inner = ReversalExtra(i, j);
  const double seamsBefore =
      fwd_[static_cast<std::size_t>(i - 1)] + fwd_[static_cast<std::size_t>(j)];
  std::reverse(order_.begin() + i, order_.begin() + j + 1);
  for (int p = i; p <= j; ++p)
    pos_[static_cast<std::size_t>(order_[static_cast<std::size_t>(p)])] = p;
  // The inner edges are now walked the other way: the backward costs become the forward ones.
  std::reverse(fwd_.begin() + i, fwd_.begin() + j);
  std::reverse(bwd_.begin() + i, bwd_.begin() + j);
  std::swap_ranges(fwd_.begin() + i, fwd_.begin() + j, bwd_.begin() + i);
  PriceEdge(i - 1);
  PriceEdge(j);
  length_ += inner + fwd_[static_cast<std::size_t>(i - 1)] + fwd_[static_cast<std::size_t>(j)] -
             seamsBefore;
  UpdatePrefix(i - 1, j);
}

void TourArray::BeginJournal() {
  journal_.clear();
  journalling_ = true;
}

void TourArray::Commit() {
  journal_.clear();
  journalling_ = false;
}

void TourArray::Undo() {
  journalling_ = false;
  for (auto change = journal_.rbegin(); change != journal_.rend(); ++change) {
    if (change->reversal)
      ReverseUnjournalled(change->a, change->b);
    else
      RotateUnjournalled(change->a, change->a + (change->c - change->b), change->c);
  }
  journal_.clear();
}

}  // namespace trasor
