#pragma once

namespace trasor {

// The order in which a sorted candidate edge list (SortByDelka) presents its edges: ascending
// cost, and among equal costs the edge added later first. The candidates of a routing choice are
// added in node-list order, so "added later" means the larger to-node index.
struct EdgeRank {
  float cost;  // metres
  int to;      // to-node index, also the order of addition
};

inline bool ComesFirst(const EdgeRank& x, const EdgeRank& y) {
  return x.cost < y.cost || (x.cost == y.cost && x.to > y.to);
}

// Walks candidates in any order and keeps the one the sorted list would present first, so that
// "the first edge of the sorted list that meets a rule" costs one pass instead of a sort.
class FirstInSortedOrder {
 public:
  void Offer(EdgeRank edge) {
    if (!found_ || ComesFirst(edge, best_)) {
      best_ = edge;
      found_ = true;
    }
  }
  bool Found() const { return found_; }
  int To() const { return best_.to; }

 private:
  EdgeRank best_{0, 0};
  bool found_ = false;
};

// Keeps the first and the second edge of the sorted order.
class FirstTwoInSortedOrder {
 public:
  void Offer(EdgeRank edge) {
    ++count_;
    if (count_ == 1 || ComesFirst(edge, first_)) {
      second_ = first_;
      first_ = edge;
    } else if (count_ == 2 || ComesFirst(edge, second_)) {
      second_ = edge;
    }
  }
  int Count() const { return count_; }
  int FirstTo() const { return first_.to; }
  int SecondTo() const { return second_.to; }

 private:
  EdgeRank first_{0, 0};
  EdgeRank second_{0, 0};
  int count_ = 0;
};

}  // namespace trasor
