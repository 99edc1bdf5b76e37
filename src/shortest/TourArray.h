#pragma once

#include <vector>

#include "shortest/StopCosts.h"

namespace trasor {

// A tour held as an array of stops with stop 0 fixed at position 0, for a local search that
// prices its moves in O(1) and pays for a move only where it changes the tour.
//
// Beside the order it keeps the cost of every tour edge in both directions (the edge from
// position p to p + 1, the closing edge from the last position back to 0 included) and the prefix
// sums of their difference, so the cost of walking any stretch backwards - which a reversal needs
// under costs that are not symmetric - is two lookups. The prefix sums are kept in blocks of 64
// positions, so a change to a stretch updates that stretch, and the offsets of the later blocks
// when they are next asked for.
// Rotations and reversals move the cached edge costs with the stops; only the few edges at the
// seams are priced anew.
//
// Every change can be journalled and undone in reverse order, so a search can try a change and
// take it back without copying the tour.
class TourArray {
 public:
  // `tour`: every stop of `costs` once, starting with 0.
  TourArray(const StopCosts& costs, const std::vector<int>& tour);

  int Stops() const { return n_; }
  int At(int position) const { return order_[Wrapped(position)]; }
  int PositionOf(int stop) const { return pos_[static_cast<std::size_t>(stop)]; }
  // Metres of the edge from position p to p + 1 (the last position leads back to 0), and of the
  // same two stops walked the other way.
  double Forward(int p) const { return fwd_[Wrapped(p)]; }
  double Backward(int p) const { return bwd_[Wrapped(p)]; }
  // How much longer the edges from position i to position j (i <= j) are walked backwards than
  // forwards.
  double ReversalExtra(int i, int j) const { return Prefix(j) - Prefix(i); }
  double Length() const { return length_; }  // kept up to date move by move
  const std::vector<int>& Order() const { return order_; }

  // std::rotate of positions [first, last) so that `middle` comes first; 1 <= first < middle <
  // last <= Stops().
  void Rotate(int first, int middle, int last);
  // Reverses positions i..j; 1 <= i < j <= Stops() - 1.
  void Reverse(int i, int j);

  // Starts a journal of changes; Commit forgets it, Undo takes every change back.
  void BeginJournal();
  void Commit();
  void Undo();

 private:
  static constexpr int kBlock = 64;

  struct Change {
    bool reversal;
    int a, b, c;
  };

  // The moves' inner loops ask for positions up to n_ (the one after the last is 0 again): the
  // division is left for the rare others.
  std::size_t Wrapped(int position) const {
    return static_cast<std::size_t>(position < n_ ? position : position % n_);
  }
  double Cost(int from, int to) const { return costs_(from, to); }
  double Prefix(int p) const {
    const int block = p / kBlock;
    if (block > basesValidThrough_)
      CatchUpBases(block);
    return base_[static_cast<std::size_t>(block)] + local_[static_cast<std::size_t>(p)];
  }
  void CatchUpBases(int block) const;
  void PriceEdge(int p);
  void UpdatePrefix(int fromEdge, int toEdge);
  void RotateUnjournalled(int first, int middle, int last);
  void ReverseUnjournalled(int i, int j);

  const StopCosts& costs_;
  int n_;
  std::vector<int> order_;
  std::vector<int> pos_;
  std::vector<double> fwd_;
  std::vector<double> bwd_;
  std::vector<double> local_;  // n_ + 1 prefix sums of bwd - fwd within their block
  // Per block: the sum over all earlier blocks, brought up to date when asked for; valid for the
  // blocks up to basesValidThrough_.
  mutable std::vector<double> base_;
  mutable int basesValidThrough_ = 0;
  double length_ = 0;
  bool journalling_ = false;
  std::vector<Change> journal_;
};

}  // namespace trasor
