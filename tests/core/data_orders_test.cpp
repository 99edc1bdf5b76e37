/*
 * Pins down how TSeznamo keeps one record per order with its saving, and how SortByUspora orders
 * them. SetUspora is the way records get in, Records or the getters read them back, and sorting
 * goes by numeric value with the largest first. A hand-written selection loop serves as the model
 * for random lists.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "data/NumberText.h"
#include "data/uObjednavky.h"

namespace trasor {
namespace {

// Copies the list into pairs in its current order, so one comparison covers count, order and both
// fields.
std::vector<std::pair<std::string, std::string>> Records(const TSeznamo& orders) {
  std::vector<std::pair<std::string, std::string>> records;
  for (int i = 0; i < orders.Count(); ++i) {
    records.emplace_back(orders.GetObjednavka(i), orders.GetUspora(i));
  }
  return records;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(TSeznamoTest, SetUsporaUpdatesTheRecordOrAppendsOne) {
  TSeznamo orders;
  EXPECT_EQ(orders.Count(), 0);
  // The order lines 7, 5, 7, 9 give one record per order, in order of first appearance.
  for (const char* order : {"7", "5", "7", "9"})
    orders.SetUspora(order, "0");
  EXPECT_EQ(Records(orders), (Pairs{{"7", "0"}, {"5", "0"}, {"9", "0"}}));

  // Overwriting keeps the record in its place: "5" stays second and ends with the later value, 12.
  orders.SetUspora("5", "4");
  orders.SetUspora("5", "12");
  orders.SetUspora("7 ", "1");  // another text, another order
  EXPECT_EQ(Records(orders), (Pairs{{"7", "0"}, {"5", "12"}, {"9", "0"}, {"7 ", "1"}}));

  orders.Clear();
  EXPECT_EQ(orders.Count(), 0);
}

TEST(TSeznamoTest, IndexOutsideTheListIsAnInternalError) {
  TSeznamo orders;
  // In an empty list even index 0 is out of range.
  EXPECT_THROW(orders.GetObjednavka(0), InternalError);
  orders.SetUspora("1", "0");
  EXPECT_NO_THROW(orders.GetUspora(0));
  for (int bad : {-1, 1, 99999}) {
    EXPECT_THROW(orders.GetObjednavka(bad), InternalError);
    EXPECT_THROW(orders.GetUspora(bad), InternalError);
  }
}

TEST(SortByUsporaTest, LargestFirstAndEqualSavingsInReverseOrder) {
  // In the first case B has 10 and goes first; of A and C, both 3, the later C precedes A; D with
  // 0 ends the list. As texts, "9" would sort above "10" in the second case.
  const struct {
    Pairs records;
    std::vector<std::string> sorted;
  } cases[] = {
      {{{"A", "3"}, {"B", "10"}, {"C", "3"}, {"D", "0"}}, {"B", "C", "A", "D"}},
      {{{"A", "9"}, {"B", "10"}}, {"B", "A"}},  // numbers, not texts
      {{{"A", "-2"}, {"B", "0"}, {"C", "-2"}}, {"B", "C", "A"}},
      {{{"only", "5"}}, {"only"}},
  };
  for (const auto& c : cases) {
    TSeznamo orders;
    for (const auto& [order, saving] : c.records)
      orders.SetUspora(order, saving);
    orders.SortByUspora();
    std::vector<std::string> sorted;
    for (int i = 0; i < orders.Count(); ++i)
      sorted.push_back(orders.GetObjednavka(i));
    EXPECT_EQ(sorted, c.sorted);
  }
}

TEST(SortByUsporaTest, MatchesTheSelectionSchemeOnManyLists) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const int size = static_cast<int>(random() % 10);
    TSeznamo orders;
    std::vector<std::pair<std::string, long double>> rest;
    for (int i = 0; i < size; ++i) {
      // Four possible savings for up to 9 records make ties common.
      const std::string saving = FormatInt(static_cast<int>(random() % 4));
      // The names 0, 1, 2 and so on are distinct, so each call appends a record and the list stays
      // in step with rest.
      orders.SetUspora(FormatInt(i), saving);
      rest.emplace_back(FormatInt(i), ParseReal(saving));
    }
    std::vector<std::string> expected;
    while (!rest.empty()) {
      std::size_t pick = 0;
      for (std::size_t i = 0; i < rest.size(); ++i) {
        // The ">=" takes the last of several equal savings, which yields their reverse order.
        if (rest[i].second >= rest[pick].second)
          pick = i;
      }
      expected.push_back(rest[pick].first);
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    orders.SortByUspora();
    std::vector<std::string> sorted;
    for (int i = 0; i < orders.Count(); ++i)
      sorted.push_back(orders.GetObjednavka(i));
    EXPECT_EQ(sorted, expected);
  }
}

TEST(SortByUsporaTest, ASavingThatIsNoNumberLeavesTheListAsItWas) {
  TSeznamo orders;
  orders.SetUspora("A", "1");
  orders.SetUspora("B", "2");
  // The saving that cannot be read comes last, while A and B are already in the wrong order for
  // the sort, so moving records before all savings are read would show.
  orders.SetUspora("C", "");
  EXPECT_THROW(orders.SortByUspora(), ConversionError);
  EXPECT_EQ(Records(orders), (Pairs{{"A", "1"}, {"B", "2"}, {"C", ""}}));
}

}  // namespace
}  // namespace trasor
