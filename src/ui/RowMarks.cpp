/*
 * Keeps row marks in a map of disjoint runs keyed by their first row. Changes first split runs at
 * the borders of the affected rows, so that whole entries can then be erased. Set also joins equal
 * neighbours again, which keeps the number of runs small.
 */
#include "ui/RowMarks.h"

#include <iterator>

namespace trasor {

// Splitting the run 1 to 10 at 4 leaves 1 to 3 and 4 to 10 with the same mark. Nothing changes
// when a run already starts at the row or none covers it.
void RowMarks::SplitAt(int row) {
  auto after = runs_.upper_bound(row);
  if (after == runs_.begin())
    return;
  auto run = std::prev(after);
  if (run->first == row || run->second.last < row)
    return;
  Run tail{run->second.last, run->second.mark};
  run->second.last = row - 1;
  runs_.emplace_hint(after, row, std::move(tail));
}

void RowMarks::JoinWithPrevious(Runs::iterator run) {
  if (run == runs_.begin() || run == runs_.end())
    return;
  auto previous = std::prev(run);
  if (previous->second.last + 1 != run->first || !(previous->second.mark == run->second.mark))
    return;
  previous->second.last = run->second.last;
  runs_.erase(run);
}

void RowMarks::Set(int first, int last, const Mark& mark) {
  if (last < first)
    return;
  SplitAt(first);
  SplitAt(last + 1);
  runs_.erase(runs_.lower_bound(first), runs_.upper_bound(last));
  auto run = runs_.emplace(first, Run{last, mark}).first;
  const auto next = std::next(run);
  // This join can erase only `next`, so `run` is still valid for the second one.
  JoinWithPrevious(next);
  JoinWithPrevious(run);
}

const RowMarks::Mark* RowMarks::Find(int row) const {
  auto after = runs_.upper_bound(row);
  if (after == runs_.begin())
    return nullptr;
  const auto run = std::prev(after);
  return row <= run->second.last ? &run->second.mark : nullptr;
}

void RowMarks::DropFrom(int row) {
  SplitAt(row);
  runs_.erase(runs_.lower_bound(row), runs_.end());
}

}  // namespace trasor
