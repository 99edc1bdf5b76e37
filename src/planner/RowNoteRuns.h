#pragma once

#include <cstddef>
#include <vector>

#include "data/RowNote.h"

namespace trasor {

// The batch check's notes as they are said, row after row, kept in space that grows with what is
// different and not with the rows: a note joins the note of the same kind and reason on the row
// just before, which then speaks of the run of rows ("řádky 2–1048577"). Notes keep the order of
// their first row, and within a row the order in which they were said.
class RowNoteRuns {
 public:
  // Notes on no row (the workbook's) go first, as they are.
  explicit RowNoteRuns(std::vector<RowNote> leading = {});

  // The rows come in ascending order; several notes of one row come one after the other.
  void Add(RowNote note);

  std::vector<RowNote> Take() &&;

 private:
  void StartRow(int row);

  std::vector<RowNote> notes_;
  int row_ = 0;
  // The notes that speak of the row before and of the current one: the only ones a note can join.
  std::vector<std::size_t> previous_;
  std::vector<std::size_t> current_;
};

}  // namespace trasor
