#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace trasor {

// The list sorts of the planner all follow one selection scheme: for each place from the first,
// the record with the best key among those not yet placed moves there, the last of several equal
// ones being taken. Records with equal keys therefore end in the reverse of their prior order.
// Reversing first and then sorting stably gives exactly that order in O(n log n).
//
// keys[i] belongs to records[i] and is computed by the caller before anything moves, so a key that
// cannot be read stops the sort with the list untouched. `before(x, y)` is true when key x belongs
// in front of key y.
template <typename Record, typename Key, typename Before>
void SortReversingTies(std::vector<Record>& records, std::vector<Key> keys, Before before) {
  if (records.size() < 2)
    return;
  // The keys are sorted with the records' places, so that each record moves once, however large.
  std::vector<std::pair<Key, std::size_t>> keyed;
  keyed.reserve(records.size());
  for (std::size_t i = records.size(); i-- > 0;) {
    keyed.emplace_back(std::move(keys[i]), i);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [&before](const auto& x, const auto& y) { return before(x.first, y.first); });
  std::vector<Record> sorted;
  sorted.reserve(records.size());
  for (const auto& entry : keyed)
    sorted.push_back(std::move(records[entry.second]));
  records = std::move(sorted);
}

}  // namespace trasor
