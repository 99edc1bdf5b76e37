/*
 * Folds notes of consecutive rows into runs by extending the earlier note in place; previous_ and
 * current_ hold indexes into notes_, which stay valid when it grows.
 */
#include "planner/RowNoteRuns.h"

#include <utility>

namespace trasor {

RowNoteRuns::RowNoteRuns(std::vector<RowNote> leading) : notes_(std::move(leading)) {}

void RowNoteRuns::StartRow(int row) {
  if (row == row_)
    return;
  previous_.clear();
  // A gap leaves previous_ empty: going from row 4 to row 6, no note can join a run.
  if (row == row_ + 1)
    previous_.swap(current_);
  current_.clear();
  row_ = row;
}

void RowNoteRuns::Add(RowNote note) {
  if (!note.row) {
    notes_.push_back(std::move(note));
    return;
  }
  StartRow(*note.row);
  for (const std::size_t index : previous_) {
    RowNote& run = notes_[index];
    // The last test keeps a run already extended to this row from taking a second note.
    if (run.kind != note.kind || run.reason != note.reason || run.LastRow() != *note.row - 1)
      continue;
    run.rowLast = *note.row;
    // Cells that differ along the run are not the run's: its rows name where they stand.
    if (run.address != note.address)
      run.address.clear();
    if (run.order != note.order)
      run.order.clear();
    current_.push_back(index);
    return;
  }
  current_.push_back(notes_.size());
  notes_.push_back(std::move(note));
}

std::vector<RowNote> RowNoteRuns::Take() && {
  return std::move(notes_);
}

}  // namespace trasor
