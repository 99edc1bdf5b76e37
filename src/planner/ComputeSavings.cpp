#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"

namespace trasor {

namespace {

std::string WholeMinutesText(long double minutes) {
  if (std::isfinite(minutes) && std::fabs(minutes) < 1e18L)
    return FormatInt(static_cast<long long>(minutes));
  return FormatReal(minutes);
}

// The distinct positions of the batch lines whose Test is "0", kept up to date while lines are
// switched, so that leaving one order out costs only that order's lines. A position is counted by
// its node in the node set that BuildNodes made of the batch; a line that did not take part then
// (Test not "0") gets a number of its own for its address, should it take part later.
class PositionsInPlay {
 public:
  PositionsInPlay(const TSeznamd& lines, const TSeznamp& nodes)
      : placeOfLine_(static_cast<std::size_t>(lines.Count())),
        linesAt_(static_cast<std::size_t>(nodes.Count()), 0) {
    std::unordered_map<std::string, int> others;
    for (int i = 0; i < lines.Count(); ++i) {
      int place = nodes.IndexOfPozice(lines.GetAdresa(i));
      if (place == kNone) {
        place = others.emplace(lines.GetAdresa(i), static_cast<int>(linesAt_.size())).first->second;
        if (place == static_cast<int>(linesAt_.size()))
          linesAt_.push_back(0);
      }
      placeOfLine_[static_cast<std::size_t>(i)] = place;
      if (lines.GetTest(i) == "0")
        Add(i);
    }
  }
  void Add(int line) {
    if (++linesAt_[static_cast<std::size_t>(placeOfLine_[static_cast<std::size_t>(line)])] == 1)
      ++distinct_;
  }
  void Remove(int line) {
    if (--linesAt_[static_cast<std::size_t>(placeOfLine_[static_cast<std::size_t>(line)])] == 0)
      --distinct_;
  }
  int Distinct() const { return distinct_; }

 private:
  std::vector<int> placeOfLine_;  // per line: the number of its position
  std::vector<int> linesAt_;      // per position: the lines in play there
  int distinct_ = 0;
};

// The lines of every order, by the order's record in the order list.
std::vector<std::vector<int>> LinesOfOrders(const TSeznamd& lines, const TSeznamo& orders) {
  std::vector<std::vector<int>> of(static_cast<std::size_t>(orders.Count()));
  for (int i = 0; i < lines.Count(); ++i) {
    const int order = orders.IndexOfObjednavka(lines.GetObjednavka(i));
    if (order != kNone)
      of[static_cast<std::size_t>(order)].push_back(i);
  }
  return of;
}

}  // namespace

// The saving of an order is its share of the batch effort in proportion to the positions that
// only its lines occupy; the route is not recomputed. BatchEffort has just rebuilt the node set
// from the whole batch (every Test is "0"), which is what rebuilding it once more would give. The
// node count without an order is the number of distinct positions of the lines of all other
// orders (what BuildNodes would make of them), counted as the lines are switched; only for the
// last order is the node set really rebuilt, which leaves Positions holding the batch without
// that order, as the per-aisle view expects. Every step is O(lines).
void TPlanner::ComputeSavings(const EffortParams& params) {
  const float effort = BatchEffort(params);
  const int b = positions_->Count();
  if (orders_->Count() == 0)
    return;
  if (b == 0) {
    // Every order comes from a batch line and every Test is "0" here, so this needs lines that
    // were already left out; the share per position has no value then.
    throw ArithmeticError("Dělení nulou: dávka nemá žádnou pozici, úsporu nelze spočítat.");
  }
  const float share = static_cast<float>(static_cast<long double>(effort) / b);

  TSeznamd& lines = *batchLines_;
  const std::vector<std::vector<int>> linesOfOrder = LinesOfOrders(lines, *orders_);
  PositionsInPlay inPlay(lines, *positions_);

  const int orderCount = orders_->Count();
  for (int o = 0; o < orderCount; ++o) {
    const std::string order = orders_->GetObjednavka(o);
    const std::vector<int>& own = linesOfOrder[static_cast<std::size_t>(o)];
    for (const int i : own) {
      if (lines.GetTest(i) == "0")
        inPlay.Remove(i);
      lines.SetTest(i, "1");
    }
    int without = inPlay.Distinct();
    if (o == orderCount - 1) {
      positions_->Clear();
      BuildNodes();
      without = positions_->Count();
    }
    const long double saving =
        RoundHalfEven(static_cast<long double>(b - without) * static_cast<long double>(share));
    orders_->SetUspora(order, WholeMinutesText(saving));
    for (auto i = own.rbegin(); i != own.rend(); ++i) {
      lines.SetTest(*i, "0");
      inPlay.Add(*i);
    }
  }
}

}  // namespace trasor
