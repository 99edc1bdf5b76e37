/*
 * Tests a table of cell rows that can hold one stored row on behalf of many equal rows, and checks
 * that this sharing shows only in StoredRowCount and IsShared. AppendRepeated creates shared rows,
 * while push_back, emplace_back and a growing resize store each row by itself. MutableRow has to
 * separate a shared row before it is written, and removing rows has to release stored rows that
 * nothing uses any more. The last test runs these operations against a plain vector of rows, which
 * defines the contents expected after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "data/CellTable.h"

namespace trasor {
namespace {

const CellRow kRefused = {"x", "x", "x", "x", "x"};
const CellRow kLine = {"1", "05-03-02b", "P", "popis", "2"};

TEST(CellTableTest, ARepeatedRowIsHeldOnceForAllItsRows) {
  CellTable table;
  table.push_back(kLine);
  table.AppendRepeated(kRefused, 1'048'575);
  table.emplace_back(5);
  ASSERT_EQ(table.size(), 1'048'577u);
  // One stored row each for kLine, the whole repeated run and the row of five empty cells. The run
  // covers indexes 1 to 1,048,575, which is why both of its ends are read below.
  EXPECT_EQ(table.StoredRowCount(), 3u);
  EXPECT_EQ(table[0], kLine);
  EXPECT_EQ(table[1], kRefused);
  EXPECT_EQ(table[1'048'575], kRefused);
  EXPECT_EQ(table.back(), CellRow(5));
  EXPECT_EQ(std::count(table.begin(), table.end(), kRefused), 1'048'575);
  EXPECT_FALSE(table.IsShared(0));
  EXPECT_TRUE(table.IsShared(2));
}

TEST(CellTableTest, RowsAppendedOneByOneAreEachStoredInPlace) {
  CellTable table{kLine, kRefused};
  // Equal to the row before it, yet stored again: push_back does not look for a row to share.
  table.push_back(kRefused);
  table.resize(5);
  EXPECT_EQ(table.StoredRowCount(), 5u);
  EXPECT_EQ(table, (CellTable{kLine, kRefused, kRefused, {}, {}}));
  for (std::size_t row = 0; row < table.size(); ++row)
    EXPECT_FALSE(table.IsShared(row)) << row;
}

TEST(CellTableTest, CellAtReadsEmptyBeyondARowsEndAndBeyondTheTable) {
  CellTable table{{"a", "b"}, {}};
  // The repeated row takes indexes 2 to 4, so row 5 is the first one beyond the table: CellAt
  // reads it as empty, while at() throws.
  table.AppendRepeated({"c"}, 3);
  const struct {
    std::size_t row, column;
    const char* text;
  } cases[] = {
      {0, 0, "a"}, {0, 1, "b"}, {0, 2, ""}, {1, 0, ""},  {2, 0, "c"},
      {4, 0, "c"}, {4, 1, ""},  {5, 0, ""}, {99, 7, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CellAt(table, c.row, c.column), c.text) << c.row << ", " << c.column;
  EXPECT_THROW(table.at(5), std::out_of_range);
  EXPECT_EQ(table.at(4), CellRow{"c"});
}

TEST(CellTableTest, WritingIntoASharedRowChangesThatRowAlone) {
  CellTable table;
  table.AppendRepeated(kRefused, 4);
  // Row 1 gets its own copy here, taking the stored rows from one to two; rows 0, 2 and 3 go on
  // sharing the first.
  table.MutableRow(1)[0] = "changed";
  table.MutableRow(1)[1] = "again";  // the row is its own now: no second copy
  EXPECT_EQ(table.StoredRowCount(), 2u);
  EXPECT_FALSE(table.IsShared(1));
  EXPECT_TRUE(table.IsShared(0));
  CellRow changed = kRefused;
  changed[0] = "changed";
  changed[1] = "again";
  EXPECT_EQ(table, (CellTable{kRefused, changed, kRefused, kRefused}));
  // The last row that used the stored row is written in place.
  table.MutableRow(0)[0] = "a";
  // Rows 0 and 2 each split off a copy, which makes four stored rows. Row 3 is then the sole user
  // of the shared one, so writing to it adds none.
  table.MutableRow(2)[0] = "b";
  table.MutableRow(3)[0] = "c";
  EXPECT_EQ(table.StoredRowCount(), 4u);
  EXPECT_EQ(CellAt(table, 3, 0), "c");
  EXPECT_EQ(CellAt(table, 0, 0), "a");
}

TEST(CellTableTest, ACopyIsIndependentOfItsOriginal) {
  CellTable original(3, kRefused);
  CellTable copy = original;
  // The copy's rows may still be shared within it, but a write through it must not reach the
  // original.
  copy.MutableRow(0)[0] = "y";
  copy.push_back(kLine);
  EXPECT_EQ(original, CellTable(3, kRefused));
  EXPECT_EQ(copy, (CellTable{{"y", "x", "x", "x", "x"}, kRefused, kRefused, kLine}));
}

TEST(CellTableTest, AnEditOfEveryRowRunsOncePerStoredRow) {
  CellTable table{{"a"}};
  table.AppendRepeated({"b", "c", "d"}, 1000);
  int calls = 0;
  table.EditEveryRow([&calls](CellRow& row) {
    ++calls;
    // Resizing to two cells pads "a" with an empty cell and cuts "b", "c", "d" to "b", "c". The
    // edit sees a stored row once for all its users, here 2 calls for 1001 rows, so it cannot
    // treat those users differently.
    row.resize(2);
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(table[0], (CellRow{"a", ""}));
  EXPECT_EQ(table[1000], (CellRow{"b", "c"}));
}

TEST(CellTableTest, EqualityComparesTheRowsNotHowTheyAreHeld) {
  CellTable shared;
  shared.AppendRepeated(kRefused, 2);
  EXPECT_EQ(shared, (CellTable{kRefused, kRefused}));
  EXPECT_NE(shared, (CellTable{kRefused}));
  EXPECT_NE(shared, (CellTable{kRefused, kLine}));
  EXPECT_EQ(CellTable(), CellTable(0, kLine));
}

TEST(CellTableTest, RowsRemovedFromTheEndFreeWhatNoRowUses) {
  CellTable table{kLine};
  table.AppendRepeated(kRefused, 3);
  // Two rows still use the repeated row, so it stays stored; the resize to 1 below removes its
  // last users and frees it.
  table.pop_back();
  EXPECT_EQ(table.StoredRowCount(), 2u);
  table.resize(1);
  EXPECT_EQ(table.StoredRowCount(), 1u);
  EXPECT_EQ(table, CellTable{kLine});
  table.resize(4);
  EXPECT_EQ(table, (CellTable{kLine, {}, {}, {}}));
  table.clear();
  EXPECT_TRUE(table.empty());
  table.push_back(kLine);
  EXPECT_EQ(table.StoredRowCount(), 1u);
}

// Every change that the table allows, at random, beside a plain vector of rows that is never
// shared: both must read the same after each step.
TEST(CellTableTest, BehavesAsAVectorOfRowsUnderRandomChanges) {
  std::mt19937 random(20270101);
  for (int round = 0; round < 40; ++round) {
    CellTable table;
    std::vector<CellRow> plain;
    for (int step = 0; step < 60; ++step) {
      const CellRow row(random() % 4, std::to_string(random() % 5));
      switch (random() % 7) {
        case 0:
          table.push_back(row);
          plain.push_back(row);
          break;
        case 1: {
          const std::size_t count = random() % 6;
          table.AppendRepeated(row, count);
          plain.insert(plain.end(), count, row);
          break;
        }
        case 2:
        case 3:
          // An empty table has no row to pick, and the modulo by size() would divide by zero.
          if (!plain.empty()) {
            const std::size_t at = random() % plain.size();
            table.MutableRow(at).push_back("w" + std::to_string(step));
            plain[at].push_back("w" + std::to_string(step));
          }
          break;
        case 4:
          if (!plain.empty()) {
            table.pop_back();
            plain.pop_back();
          }
          break;
        case 5: {
          const std::size_t rows = random() % 12;
          table.resize(rows);
          plain.resize(rows);
          break;
        }
        case 6: {
          // After the swap the table goes on as the copy and the former contents are destroyed at
          // the end of this block, so later steps would show a copy that still depended on them.
          CellTable copy = table;
          copy.swap(table);
          break;
        }
      }
      ASSERT_EQ(table, CellTable(plain)) << "round " << round << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace trasor
