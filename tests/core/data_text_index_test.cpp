#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TextIndex.h"

namespace trasor {
namespace {

// Texts that differ in one byte, in length only, by an embedded NUL, by case or only past their
// first sixteen bytes are other texts; the first number given to a text stays.
TEST(TextIndexTest, TextsCompareExactlyAndKeepTheirFirstNumber) {
  TextIndex index;
  EXPECT_EQ(index.Find("08-07-01c"), TextIndex::kAbsent);
  const struct {
    std::string text;
    int number;
    bool added;
  } adds[] = {
      {"08-07-01c", 0, true},
      {"08-07-01C", 1, true},
      {"08-07-01", 2, true},
      {"", 3, true},
      {std::string("08\0", 3), 4, true},
      {"08", 5, true},
      {"Popis položky č. 1", 8, true},
      {"Popis položky č. 2", 9, true},
      {"Popis položky č.", 10, true},
      {"08-07-01c", 6, false},
      {"", 7, false},
      {"08", 5, false},
  };
  for (const auto& add : adds)
    EXPECT_EQ(index.Add(add.text, add.number), add.added) << add.text;
  const struct {
    std::string text;
    int number;
  } finds[] = {
      {"08-07-01c", 0},
      {"08-07-01C", 1},
      {"08-07-01", 2},
      {"", 3},
      {std::string("08\0", 3), 4},
      {"08", 5},
      {"08-07-01c ", TextIndex::kAbsent},
  };
  for (const auto& find : finds)
    EXPECT_EQ(index.Find(find.text), find.number) << find.text;
  EXPECT_EQ(index.Size(), 9u);
}

// Growing past many texts, and clearing, keep every look-up right.
TEST(TextIndexTest, GrowsAndClears) {
  TextIndex index;
  index.Reserve(10);
  for (int i = 0; i < 20000; ++i)
    ASSERT_TRUE(index.Add("4500" + std::to_string(i), i));
  for (int i = 0; i < 20000; ++i)
    ASSERT_EQ(index.Find("4500" + std::to_string(i)), i);
  EXPECT_EQ(index.Find("450020000"), TextIndex::kAbsent);
  index.Clear();
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_EQ(index.Find("45000"), TextIndex::kAbsent);
  EXPECT_TRUE(index.Add("45001", 7));
  EXPECT_EQ(index.Find("45001"), 7);
  EXPECT_EQ(index.Find("45000"), TextIndex::kAbsent);
}

}  // namespace
}  // namespace trasor
