/*
 * Tests the batch line list: fields come back as the texts they were given, access is
 * bounds-checked, address lookup is exact, and SortByPoradi leaves a precise order, ties included.
 * The sort tests build a list with LinesWithPoradi, sort it and read the product codes back
 * through Labels, so the code serves as the identity of a line. Expected orders are written out by
 * hand for short lists and come from SelectionOrder, a plain model of the sort, for random ones.
 * Each test makes its own list and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/Errors.h"
#include "data/NumberText.h"
#include "data/uData.h"

namespace trasor {
namespace {

// Lines told apart by their product code; Poradi as given.
TSeznamd LinesWithPoradi(const std::vector<std::pair<std::string, std::string>>& labelAndPoradi) {
  TSeznamd lines;
  for (const auto& [label, poradi] : labelAndPoradi) {
    // Only the product code and Poradi differ between the lines, so no other field can influence
    // the order.
    lines.AddData("O", "05-01-01a", label, "", "1", poradi, "0");
  }
  return lines;
}

std::vector<std::string> Labels(const TSeznamd& lines) {
  std::vector<std::string> labels;
  for (int i = 0; i < lines.Count(); ++i)
    labels.push_back(lines.GetPnc(i));
  return labels;
}

// The sort as the batch list defines it: for each place the smallest remaining key, the last of
// several equal ones, moves there and the rest keep their order.
std::vector<std::string> SelectionOrder(std::vector<std::pair<std::string, long double>> rest) {
  std::vector<std::string> order;
  while (!rest.empty()) {
    std::size_t pick = 0;
    // The <= lets a later equal key replace the pick, so equal keys come out last first: a 3, b 1,
    // c 3, d 1, e 3 gives d, b, e, c, a. With < the result would be that of a stable sort: b, d,
    // a, c, e.
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i].second <= rest[pick].second)
        pick = i;
    }
    order.push_back(rest[pick].first);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return order;
}

TEST(TSeznamdTest, KeepsTheSevenFieldsAsGiven) {
  TSeznamd lines;
  EXPECT_EQ(lines.Count(), 0);
  lines.AddData(" 12 ", "08-07-01c", "PNC", "Popis ř", "0", "99999", "0");
  lines.AddData(" 12 ", "08-07-01c", "PNC", "Popis ř", "0", "99999", "0");  // no duplicate check
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines.GetObjednavka(1), " 12 ");
  EXPECT_EQ(lines.GetAdresa(1), "08-07-01c");
  EXPECT_EQ(lines.GetPnc(1), "PNC");
  EXPECT_EQ(lines.GetPopis(1), "Popis ř");
  EXPECT_EQ(lines.GetKusu(1), "0");
  EXPECT_EQ(lines.GetPoradi(1), "99999");
  EXPECT_EQ(lines.GetTest(1), "0");

  lines.SetPoradi(0, "3");
  lines.SetTest(0, "1");
  EXPECT_EQ(lines.GetPoradi(0), "3");
  EXPECT_EQ(lines.GetTest(0), "1");
  EXPECT_EQ(lines.GetPoradi(1), "99999");

  lines.Clear();
  EXPECT_EQ(lines.Count(), 0);
}

TEST(TSeznamdTest, IndexOutsideTheListIsAnInternalError) {
  TSeznamd lines;
  lines.AddData("1", "05-01-01a", "p", "d", "1", "99999", "0");
  const std::vector<std::function<void(int)>> accessors = {
      [&](int i) { lines.GetObjednavka(i); }, [&](int i) { lines.GetAdresa(i); },
      [&](int i) { lines.GetPnc(i); },        [&](int i) { lines.GetPopis(i); },
      [&](int i) { lines.GetKusu(i); },       [&](int i) { lines.GetPoradi(i); },
      [&](int i) { lines.GetTest(i); },       [&](int i) { lines.SetPoradi(i, "1"); },
      [&](int i) { lines.SetTest(i, "1"); },
  };
  for (const auto& access : accessors) {
    EXPECT_NO_THROW(access(0));
    // With one line held, 1 equals Count() and is the first index past the end; -1 covers the
    // negative side.
    for (int bad : {-1, 1, 99999})
      EXPECT_THROW(access(bad), InternalError) << bad;
  }
}

TEST(TSeznamdTest, ContainsAdresaComparesWholeTextsExactly) {
  TSeznamd lines;
  EXPECT_FALSE(lines.ContainsAdresa("08-07-01c"));
  lines.AddData("1", "05-01-01a", "", "", "1", "99999", "0");
  lines.AddData("1", "08-07-01c", "", "", "1", "99999", "0");
  EXPECT_TRUE(lines.ContainsAdresa("08-07-01c"));
  EXPECT_TRUE(lines.ContainsAdresa("05-01-01a"));
  for (const char* other : {"08-07-01C", "08-07-01c ", "08-07-01", "", "8-07-01c"}) {
    EXPECT_FALSE(lines.ContainsAdresa(other)) << other;
  }
}

TEST(SortByPoradiTest, EqualNumbersEndInReverseOrder) {
  // Keys compare by value: as text "10" would come before "9", and "1,25" is less than "1,5"
  // because the comma is the decimal sign.
  const struct {
    std::vector<std::pair<std::string, std::string>> lines;
    std::vector<std::string> sorted;
  } cases[] = {
      {{{"two", "2"}, {"A", "99999"}, {"one", "1"}, {"B", "99999"}}, {"one", "two", "B", "A"}},
      {{{"a", "3"}, {"b", "1"}, {"c", "3"}, {"d", "1"}, {"e", "3"}}, {"d", "b", "e", "c", "a"}},
      {{{"ten", "10"}, {"nine", "9"}}, {"nine", "ten"}},  // numbers, not texts
      {{{"x", "1,5"}, {"y", "1,25"}, {"z", "-1"}}, {"z", "y", "x"}},
      {{{"a", "0"}, {"b", "0"}, {"c", "0"}}, {"c", "b", "a"}},
      {{{"far", "1000000000"}, {"near", "2"}, {"far too", "1000000000"}},
       {"near", "far too", "far"}},
      {{{"only", "7"}}, {"only"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    TSeznamd lines = LinesWithPoradi(c.lines);
    lines.SortByPoradi();
    EXPECT_EQ(Labels(lines), c.sorted);
  }
}

TEST(SortByPoradiTest, MatchesTheSelectionSchemeOnManyLists) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 300; ++round) {
    const int size = static_cast<int>(random() % 12);
    std::vector<std::pair<std::string, std::string>> input;
    std::vector<std::pair<std::string, long double>> keyed;
    for (int i = 0; i < size; ++i) {
      // Five possible keys over at most eleven lines make ties frequent, and ties are where the
      // order is least obvious.
      const int key = static_cast<int>(random() % 5);
      const std::string poradi = key == 4 ? "99999" : FormatInt(key);
      input.emplace_back(FormatInt(i), poradi);
      // The model gets its key through ParseReal from the same text, so this test compares the
      // order alone; how texts become numbers is left to the written-out cases.
      keyed.emplace_back(FormatInt(i), ParseReal(poradi));
    }
    TSeznamd lines = LinesWithPoradi(input);
    lines.SortByPoradi();
    EXPECT_EQ(Labels(lines), SelectionOrder(keyed));
  }
}

TEST(SortByPoradiTest, AKeyThatIsNoNumberStopsTheSortBeforeAnythingMoves) {
  // The first two keys are out of order and the bad one comes last, so a sort that moved lines
  // while still reading keys would show b before a.
  TSeznamd lines = LinesWithPoradi({{"a", "3"}, {"b", "1"}, {"c", "x"}});
  EXPECT_THROW(lines.SortByPoradi(), ConversionError);
  EXPECT_EQ(Labels(lines), (std::vector<std::string>{"a", "b", "c"}));

  TSeznamd single = LinesWithPoradi({{"a", "x"}});
  EXPECT_NO_THROW(single.SortByPoradi());  // a single line is left alone unread
}

}  // namespace
}  // namespace trasor
