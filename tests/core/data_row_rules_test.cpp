/*
 * Tests how a worksheet row is judged: IsRackAddress checks the form of the address, and JudgeRow
 * combines it with the pieces cell to give Taken, Empty or Refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CellTable.h"
#include "data/RowRules.h"

namespace trasor {
namespace {

// Nine characters ending in a, b or c, whatever the bytes they take.
TEST(RowRulesTest, ARackAddressIsNineCharactersEndingInALevelLetter) {
  // Length counts characters, not bytes: 36 bytes could be nine characters of four bytes each, but
  // 36 letters "a" are 36 characters and are refused.
  const struct {
    std::string address;
    bool rack;
  } cases[] = {
      {"05-03-02b", true},
      {"08/07/01c", true},
      {"０８-０７-０１c", true},  // 25 bytes
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
       "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
       "a",
       true},  // eight characters of four bytes and the letter: 33 bytes
      {"05-03-2b", false},
      {"05-03-002b", false},
      {"05-03-02d", false},
      {"05-03-02B", false},
      {std::string(200, 'a'), false},
      {std::string(36, 'a'), false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsRackAddress(c.address), c.rack) << c.address;
}

TEST(RowRulesTest, ARowIsEmptyWithoutPiecesAndTakenWithARackAddress) {
  // Missing pieces decide before the address does: the second and fourth rows have a good address
  // but are Empty, the fourth because it ends before the pieces column.
  CellTable table{{"1", "05-03-02b", "P", "x", "1"},
                  {"1", "05-03-02b", "P", "x", ""},
                  {"1", std::string(300, 'a'), "P", "x", "1"},
                  {"1", "05-03-02b"}};
  // Rows that share one stored row are still judged by index, each with its own verdict: 4 + 3
  // rows give the seven expected.
  table.AppendRepeated({"x", "x", "x", "x", "x"}, 3);
  const RowVerdict expected[] = {RowVerdict::Taken,  RowVerdict::Empty,   RowVerdict::Refused,
                                 RowVerdict::Empty,  RowVerdict::Refused, RowVerdict::Refused,
                                 RowVerdict::Refused};
  ASSERT_EQ(table.size(), std::size(expected));
  for (std::size_t row = 0; row < table.size(); ++row)
    EXPECT_EQ(JudgeRow(table, row), expected[row]) << row;
}

}  // namespace
}  // namespace trasor
