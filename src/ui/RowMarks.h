#pragma once

#include <QColor>
#include <QString>
#include <map>

namespace trasor {

// The marks of a grid's rows (a background colour and a tooltip), held as runs of rows with one
// mark: a refused run of a million repeated rows is one entry, not a million.
class RowMarks {
 public:
  struct Mark {
    QColor background;
    QString toolTip;
    friend bool operator==(const Mark&, const Mark&) = default;
  };

  // Marks rows `first` to `last` (both included), replacing the marks they had.
  void Set(int first, int last, const Mark& mark);
  // The mark of a row; nullptr for a row without one.
  const Mark* Find(int row) const;
  // Every mark of rows from `row` on gone.
  void DropFrom(int row);
  void Clear() { runs_.clear(); }
  // The runs held (rows next to each other with one mark are one run).
  std::size_t RunCount() const { return runs_.size(); }

 private:
  struct Run {
    int last;
    Mark mark;
  };
  using Runs = std::map<int, Run>;  // by first row

  // Splits the run over `row`, if any, so that a run starts at `row`.
  void SplitAt(int row);
  // Joins the run starting at `first` with the run just before it when both carry one mark.
  void JoinWithPrevious(Runs::iterator run);

  Runs runs_;
};

}  // namespace trasor
