#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Errors.h"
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
// switched, so that leaving one order out costs only that order's lines.
class PositionsInPlay {
 public:
  explicit PositionsInPlay(const TSeznamd& lines) {
    for (const TData& line : lines.Lines()) {
      if (line.Test == "0")
        Add(line.Adresa);
    }
  }
  void Add(const std::string& address) {
    if (++linesAt_[address] == 1)
      ++distinct_;
  }
  void Remove(const std::string& address) {
    if (--linesAt_[address] == 0)
      --distinct_;
  }
  int Distinct() const { return distinct_; }

 private:
  std::unordered_map<std::string, int> linesAt_;
  int distinct_ = 0;
};

}  // namespace

// The saving of an order is its share of the batch effort in proportion to the positions that
// only its lines occupy; the route is not recomputed. The node count without an order is the
// number of distinct positions of the lines of all other orders (what BuildNodes would make of
// them), counted as the lines are switched; only for the last order is the node set really
// rebuilt, which leaves Positions holding the batch without that order, as the per-aisle view
// expects.
void TPlanner::ComputeSavings(const EffortParams& params) {
  const float effort = BatchEffort(params);
  positions_->Clear();
  BuildNodes();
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
  std::unordered_map<std::string, std::vector<int>> linesOfOrder;
  for (int i = 0; i < lines.Count(); ++i)
    linesOfOrder[lines.GetObjednavka(i)].push_back(i);
  PositionsInPlay inPlay(lines);

  const int orderCount = orders_->Count();
  for (int o = 0; o < orderCount; ++o) {
    const std::string order = orders_->GetObjednavka(o);
    const std::vector<int>& own = linesOfOrder[order];
    for (const int i : own) {
      if (lines.GetTest(i) == "0")
        inPlay.Remove(lines.GetAdresa(i));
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
      inPlay.Add(lines.GetAdresa(*i));
    }
  }
}

}  // namespace trasor
