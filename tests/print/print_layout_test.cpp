// Rows onto pages from heights alone: groups stay together, a group taller than a page runs on.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "print/PickerLayout.h"

namespace trasor {
namespace {

// Ten lines on a page, five on the first; no padding, so a row is as tall as its lines.
constexpr PageGeometry kPages{50, 100, 10, 0};

// Row shapes written as groups of line counts: {{1, 1}, {3}} is a group of two one-line rows and
// a group of one three-line row.
std::vector<RowShape> Rows(const std::vector<std::vector<int>>& groups) {
  std::vector<RowShape> rows;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (int lines : groups[g])
      rows.push_back({lines, g});
  }
  return rows;
}

// Each page as its pieces: "row" for a whole row, "row:first+count" for a piece of one.
std::vector<std::vector<std::string>> Pages(const std::vector<LaidOutPage>& pages,
                                            const std::vector<RowShape>& rows) {
  std::vector<std::vector<std::string>> out;
  for (const LaidOutPage& page : pages) {
    std::vector<std::string> pieces;
    for (const RowPiece& p : page.pieces) {
      const bool whole = p.firstLine == 0 && p.lineCount == rows[p.row].lines;
      pieces.push_back(whole ? std::to_string(p.row)
                             : std::to_string(p.row) + ":" + std::to_string(p.firstLine) + "+" +
                                   std::to_string(p.lineCount));
    }
    out.push_back(pieces);
  }
  return out;
}

struct LayoutCase {
  const char* name;
  std::vector<std::vector<int>> groups;
  std::vector<std::vector<std::string>> pages;
};

class PickerLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PickerLayoutCases, PlacesRowsAsTheRulesSay) {
  const auto rows = Rows(GetParam().groups);
  EXPECT_EQ(Pages(LayOutPickerList(rows, kPages), rows), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PickerLayoutCases,
    ::testing::Values(LayoutCase{"Empty", {}, {{}}},
                      LayoutCase{"GroupsFillPagesInOrder",
                                 {{1, 1}, {1, 1, 1}, {2, 2}, {3, 3}, {2}},
                                 {{"0", "1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9"}}},
                      LayoutCase{"AGroupThatDoesNotFitStartsTheNextPage",
                                 {{1, 1, 1}, {1, 1, 1}, {4}},
                                 {{"0", "1", "2"}, {"3", "4", "5", "6"}}},
                      LayoutCase{
                          "AGroupTooTallForPageOneGoesToPageTwo", {{3, 3}}, {{}, {"0", "1"}}},
                      LayoutCase{"AGroupTallerThanAPageRunsOnFromAFreshPage",
                                 {{1}, {4, 4, 4}, {1}},
                                 {{"0"}, {"1", "2"}, {"3", "4"}}},
                      LayoutCase{"ARowTallerThanAPageBreaksBetweenItsLines",
                                 {{2}, {23}, {1}},
                                 {{"0"}, {"1:0+10"}, {"1:10+10"}, {"1:20+3", "2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random batches: every line printed once and in order, no page overfull, and a group on one
// page whenever it fits on one.
TEST(PickerLayout, RandomBatchesKeepEveryRuleOfTheLayout) {
  std::mt19937 random(20240305);
  for (int batch = 0; batch < 200; ++batch) {
    std::vector<std::vector<int>> groups(1 + random() % 60);
    for (auto& group : groups) {
      group.resize(1 + random() % 5);
      for (int& lines : group)
        lines = random() % 10 == 0 ? 1 + static_cast<int>(random() % 14) : 1;
    }
    const auto rows = Rows(groups);
    const auto pages = LayOutPickerList(rows, kPages);
    std::size_t row = 0;
    int line = 0;
    std::vector<std::set<std::size_t>> pagesOfGroup(groups.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      double used = 0;
      for (const RowPiece& piece : pages[p].pieces) {
        ASSERT_EQ(piece.row, row);
        ASSERT_EQ(piece.firstLine, line);
        line += piece.lineCount;
        if (line == rows[row].lines) {
          ++row;
          line = 0;
        }
        used += kPages.RowHeight(piece.lineCount);
        pagesOfGroup[rows[piece.row].group].insert(p);
      }
      EXPECT_LE(used, p == 0 ? kPages.firstPageBody : kPages.pageBody);
    }
    EXPECT_EQ(row, rows.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
      int lines = 0;
      for (int l : groups[g])
        lines += l;
      if (kPages.RowHeight(lines) <= kPages.pageBody) {
        EXPECT_EQ(pagesOfGroup[g].size(), 1u) << "group " << g << " of batch " << batch;
      }
    }
  }
}

}  // namespace
}  // namespace trasor
