/*
 * Cuts the row list into runs of equal group numbers and hands them in order to a paginator, which
 * fills the last page and appends another when the room runs out. Placed pieces never move, so one
 * pass settles the layout. Heights decide whether a run goes in whole or is split.
 */
#include "print/PickerLayout.h"

#include <algorithm>

namespace trasor {
namespace {

class Paginator {
 public:
  explicit Paginator(const PageGeometry& geometry) : geometry_(geometry) {
    pages_.emplace_back();
    room_ = geometry_.firstPageBody;
  }

  void PlaceGroup(const std::vector<RowShape>& rows, std::size_t begin, std::size_t end) {
    double height = 0;
    for (std::size_t r = begin; r < end; ++r)
      height += geometry_.RowHeight(rows[r].lines);
    if (height <= room_ - used_) {
      PlaceRows(rows, begin, end);
      return;
    }
    // This can leave page 1 without pieces: with room 50 there and 100 later, a group of 80 goes
    // to page 2.
    if (height <= geometry_.pageBody) {
      NewPage();
      PlaceRows(rows, begin, end);
      return;
    }
    // Taller than any page: from a fresh page on, as far as it goes.
    if (!pages_.back().pieces.empty())
      NewPage();
    for (std::size_t r = begin; r < end; ++r)
      PlaceRowAnywhere(r, rows[r].lines);
  }

  std::vector<LaidOutPage> Pages() && { return std::move(pages_); }

 private:
  void NewPage() {
    pages_.emplace_back();
    used_ = 0;
    room_ = geometry_.pageBody;
  }

  void Place(std::size_t row, int firstLine, int lineCount) {
    pages_.back().pieces.push_back({row, firstLine, lineCount});
    used_ += geometry_.RowHeight(lineCount);
  }

  void PlaceRows(const std::vector<RowShape>& rows, std::size_t begin, std::size_t end) {
    for (std::size_t r = begin; r < end; ++r)
      Place(r, 0, rows[r].lines);
  }

  // Lines of a row that still fit on the current page; a fresh page takes one line at least, so
  // the layout ends even where not one line fits.
  int LinesThatFit() const {
    // Even a one-line row takes minRowHeight, so counting text lines alone could overrun the page.
    if (!pages_.back().pieces.empty() && room_ - used_ < geometry_.minRowHeight)
      return 0;
    const double room = room_ - used_ - geometry_.rowPadding;
    // Rounds down: 96 left, padding 4 and lines of 10 give 9 lines, 94 high.
    const int lines = geometry_.lineHeight > 0 ? static_cast<int>(room / geometry_.lineHeight) : 1;
    return pages_.back().pieces.empty() ? std::max(lines, 1) : std::max(lines, 0);
  }

  void PlaceRowAnywhere(std::size_t row, int lines) {
    if (geometry_.RowHeight(lines) > room_ - used_ && !pages_.back().pieces.empty() &&
        geometry_.RowHeight(lines) <= geometry_.pageBody)
      NewPage();
    int first = 0;
    while (first < lines) {
      const int fit = std::min(LinesThatFit(), lines - first);
      // Zero comes only from a page that holds pieces, so the fresh page takes a line and the loop
      // ends.
      if (fit == 0) {
        NewPage();
        continue;
      }
      Place(row, first, fit);
      first += fit;
      if (first < lines)
        NewPage();
    }
  }

  // Held by reference, so the geometry must outlive the paginator.
  const PageGeometry& geometry_;
  std::vector<LaidOutPage> pages_;
  double used_ = 0;
  double room_ = 0;
};

}  // namespace

std::vector<LaidOutPage> LayOutPickerList(const std::vector<RowShape>& rows,
                                          const PageGeometry& geometry) {
  Paginator paginator(geometry);
  std::size_t begin = 0;
  while (begin < rows.size()) {
    std::size_t end = begin + 1;
    // Only neighbours count: a group number that returns later starts a separate group.
    while (end < rows.size() && rows[end].group == rows[begin].group)
      ++end;
    paginator.PlaceGroup(rows, begin, end);
    begin = end;
  }
  return std::move(paginator).Pages();
}

}  // namespace trasor
