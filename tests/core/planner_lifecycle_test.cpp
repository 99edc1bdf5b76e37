/*
 * Checks the state a TPlanner holds around a route: what a fresh one contains, what Reset clears
 * and keeps, how the timer turns two clock readings into text, and how a cell table becomes batch
 * lines. The timer tests inject a clock with fixed instants, so their texts can be compared
 * exactly, while one test reads the real system clock and can only check bounds. The loading tests
 * pass small tables to LoadBatch, or to its variant that takes the descriptions, then compare the
 * return value, the lines taken and, for the variant, what is left in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/CellTable.h"
#include "data/NoneMarker.h"
#include "planner/Clock.h"
#include "planner/TPlanner.h"
#include "warehouse/BuiltInMap.h"

namespace trasor {
namespace {

// A clock that hands out the given instants (days) one after the other.
Clock FixedInstants(std::vector<double> instants) {
  // The position is held through a shared pointer, so copies of the returned clock advance one
  // common sequence instead of each starting again at the first instant.
  auto next = std::make_shared<std::size_t>(0);
  return [instants = std::move(instants), next]() {
    // With an empty list, at() throws here, before size() - 1 below could wrap round. Once the
    // list is used up, the last instant is repeated.
    const double instant = instants.at(*next);
    *next = std::min(*next + 1, instants.size() - 1);
    return instant;
  };
}

// Instants are counted in days, so dividing seconds by this gives an instant and multiplying a
// difference by it gives seconds.
constexpr double kDay = 86400;  // seconds

TEST(PlannerLifecycleTest, FreshPlannerHoldsOnlyTheMap) {
  const TPlanner planner;
  EXPECT_EQ(planner.BatchLines().Count(), 0);
  EXPECT_EQ(planner.Orders().Count(), 0);
  EXPECT_EQ(planner.Positions().Count(), 0);
  EXPECT_EQ(planner.Edges(), nullptr);
  EXPECT_EQ(planner.RouteLocked(), 0);
  EXPECT_EQ(planner.RouteReady(), 0);
  EXPECT_EQ(planner.RouteLength(), 0);
  EXPECT_EQ(planner.SelectedAisle(), 0);
  EXPECT_EQ(planner.TimerStart(), 0);
  EXPECT_EQ(planner.TimerEnd(), 0);

  const TSeznamm& map = planner.Map();
  ASSERT_EQ(map.Count(), 100);
  for (int i = 0; i < map.Count(); ++i) {
    // Rows are compared index by index, so the order of the map is fixed as well as its contents.
    const BuiltInMapRow& row = kBuiltInMap[static_cast<std::size_t>(i)];
    EXPECT_EQ(map.GetPozice(i), row.pozice);
    EXPECT_EQ(map.GetSouradniceZ(i), row.souradniceZ);
    EXPECT_EQ(map.GetSouradniceX(i), row.souradniceX);
    EXPECT_EQ(map.GetPosunZ(i), row.posunZ);
  }
  // Literal keys pin the ends of the map and one lookup. The loop above takes its expectations
  // from the built-in table itself and would still pass if that table were reordered.
  EXPECT_EQ(map.GetPozice(0), "01-01-1");
  EXPECT_EQ(map.GetPozice(99), "22-29-3");
  EXPECT_EQ(map.IndexOfPozice("08-07-3"), 66);
}

TEST(PlannerLifecycleTest, ResetClearsBatchNodesOrdersAndFlagsOnly) {
  // The first instant must go to StartTimer: a clock reading made any earlier would use up 1.0 and
  // shift the expected start to 2.0.
  TPlanner planner(FixedInstants({1.0, 2.0}));
  planner.BatchLines().AddData("1", "05-01-01a", "p", "d", "1", "99999", "0");
  planner.Orders().SetUspora("1", "5");
  planner.Positions().AddPozice("08-07-01c", "1", "99999", "99999", "0");
  // Each value set here differs from that of a fresh planner, so the zeros expected after Reset
  // can't come from a field that was never changed.
  planner.SetRouteLocked(1);
  planner.SetRouteReady(1);
  planner.SetRouteLength(120);
  planner.SetSelectedAisle(4);
  planner.StartTimer();
  planner.StopTimer();

  planner.Reset();
  EXPECT_EQ(planner.BatchLines().Count(), 0);
  EXPECT_EQ(planner.Orders().Count(), 0);
  EXPECT_EQ(planner.Positions().Count(), 0);
  EXPECT_EQ(planner.RouteLocked(), 0);
  EXPECT_EQ(planner.RouteReady(), 0);
  EXPECT_EQ(planner.RouteLength(), 0);
  // The selected aisle, both timer readings and the map outlive a Reset; only what belongs to the
  // batch and its route goes.
  EXPECT_EQ(planner.SelectedAisle(), 4);
  EXPECT_EQ(planner.TimerStart(), 1.0);
  EXPECT_EQ(planner.TimerEnd(), 2.0);
  EXPECT_EQ(planner.Map().Count(), 100);
}

TEST(PlannerTimerTest, SecondsToTheThousandthWithADecimalComma) {
  // Near 46378 a double steps by about 7.3e-12 days, or 0.6 microseconds, so subtracting two such
  // instants still rounds correctly to the thousandth: 0.0466 s gives 0,047 as it does from 0.
  const double today = 46378.25;  // a morning in December 2026
  const struct {
    double start;
    double end;
    const char* text;
  } cases[] = {
      {0, 0.0466 / kDay, "0,047 sekund"},
      {0, 2 / kDay, "2 sekund"},
      {0, 0.0004 / kDay, "0 sekund"},
      {0, 0, "0 sekund"},
      {0, 1.5 / kDay, "1,5 sekund"},
      {0, 3600 / kDay, "3600 sekund"},
      {0, 0.25 / kDay, "0,25 sekund"},
      {today, today + 0.0466 / kDay, "0,047 sekund"},
      {today, today + 12.3456 / kDay, "12,346 sekund"},
  };
  for (const auto& c : cases) {
    // Every case needs its own planner, because the two instants are consumed by one start and one
    // stop.
    TPlanner planner(FixedInstants({c.start, c.end}));
    planner.StartTimer();
    EXPECT_EQ(planner.StopTimer(), c.text) << c.end;
    // The readings are kept unrounded; rounding to thousandths affects the text alone.
    EXPECT_EQ(planner.TimerStart(), c.start);
    EXPECT_EQ(planner.TimerEnd(), c.end);
  }
}

TEST(PlannerTimerTest, SystemClockGivesLocalDaysSince1899) {
  const Clock clock = SystemClock();
  // 25569 is the day number of 1970-01-01 when day 0 is 1899-12-30, which moves the Unix time of
  // system_clock onto the planner's scale.
  const double utcDays =
      25569 +
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() /
          kDay;
  // The extra half hour in the bound below is slack for the time that passes between the two
  // readings.
  const double first = clock();
  // The local offset is at most 14 hours from UTC.
  EXPECT_LT(std::abs(first - utcDays), 14.5 / 24);
  // It resolves well below a millisecond: successive readings change within a
  // short spin. The smallest step of a few spins counts, since a loaded machine
  // may stop the thread between two readings of any one of them.
  double smallestStep = kDay;
  for (int spin = 0; spin < 20; ++spin) {
    const double before = clock();
    double later = clock();
    // The spin ends at the first changed reading. The limit on rounds keeps a clock that stands
    // still from hanging the test, which then fails at the comparison below.
    for (int i = 0; i < 10000000 && later == before; ++i)
      later = clock();
    EXPECT_GT(later, before);
    smallestStep = std::min(smallestStep, (later - before) * kDay);
  }
  EXPECT_LT(smallestStep, 0.001);
}

// One batch line as the table gives it: order, address, product, description,
// pieces.
CellRow Line(const char* order, const char* address, const char* pieces) {
  // The description is the cell at index 3 and the pieces are the cell at index 4; the tests that
  // take descriptions rely on the same order.
  return {order, address, "PNC", "popis", pieces};
}

std::vector<std::string> Addresses(const TSeznamd& lines) {
  std::vector<std::string> addresses;
  for (int i = 0; i < lines.Count(); ++i)
    addresses.push_back(lines.GetAdresa(i));
  return addresses;
}

// The result is false as soon as one row is refused, yet the good rows are still taken. A row with
// an empty pieces cell is skipped before its address is looked at, which is why a row with both
// cells empty leaves the result true.
TEST(LoadBatchTest, RowRules) {
  const struct {
    const char* name;
    CellTable table;
    bool whole;
    std::vector<std::string> taken;
  } cases[] = {
      {"empty table", {}, true, {}},
      {"every pieces cell empty", {Line("1", "05-01-01a", ""), Line("2", "", "")}, true, {}},
      {"header row refused",
       {{"OBJEDNÁVKA", "ADRESA", "PNC", "POPIS", "KUSŮ"}, Line("1", "05-01-01a", "2")},
       false,
       {"05-01-01a"}},
      {"upper-case level letter refused",
       {Line("1", "08-07-01C", "1"), Line("1", "05-01-01b", "1")},
       false,
       {"05-01-01b"}},
      {"eight characters refused",
       {Line("1", "8-07-01c", "1"), Line("1", "05-01-01c", "1")},
       false,
       {"05-01-01c"}},
      {"ten characters refused", {Line("1", "05-01-01ab", "1")}, false, {}},
      // The length counts characters: é takes two bytes.
      {"eight characters in nine bytes refused", {Line("1", "08-07-éc", "1")}, false, {}},
      {"nine characters in ten bytes taken", {Line("1", "08-07-1éc", "1")}, true, {"08-07-1éc"}},
      {"other level letter refused", {Line("1", "05-01-01d", "1")}, false, {}},
      {"empty address refused", {Line("1", "", "1")}, false, {}},
      {"empty pieces cell skipped",
       {Line("1", "05-01-01a", ""), Line("1", "05-02-01a", "3")},
       true,
       {"05-02-01a"}},
      {"a blank and 0 count as pieces",
       {Line("1", "05-01-01a", " "), Line("1", "05-02-01a", "0")},
       true,
       {"05-01-01a", "05-02-01a"}},
      {"only length and letter are checked", {Line("1", "xx-yy-zzc", "1")}, true, {"xx-yy-zzc"}},
      {"short rows read missing cells as empty",
       {{"1", "05-01-01a"}, {}, {"1", "05-02-01a", "p", "d", "1", "extra"}},
       true,
       {"05-02-01a"}},
      {"missing address cell refused", {{"", "", "", "", "4"}, {"7"}}, false, {}},
      {"duplicates taken",
       {Line("1", "05-01-01a", "1"), Line("1", "05-01-01a", "1")},
       true,
       {"05-01-01a", "05-01-01a"}},
  };
  for (const auto& c : cases) {
    TPlanner planner;
    EXPECT_EQ(planner.LoadBatch(c.table), c.whole) << c.name;
    EXPECT_EQ(Addresses(planner.BatchLines()), c.taken) << c.name;
  }
}

TEST(LoadBatchTest, TakesTheCellsAsTheyAreAndStartsOverEachTime) {
  TPlanner planner;
  const CellTable table = {{" 0042 ", "08-07-01c", "P-1", "Šroub M8 ", " 12"},
                           {"43", "05-01-01a", "", "", "1"}};
  ASSERT_TRUE(planner.LoadBatch(table));
  ASSERT_TRUE(planner.LoadBatch(table));  // the list is cleared first
  // The reference is read again after the later LoadBatch below, so it relies on the planner
  // refilling the same list object.
  const TSeznamd& lines = planner.BatchLines();
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines.GetObjednavka(0), " 0042 ");
  EXPECT_EQ(lines.GetAdresa(0), "08-07-01c");
  EXPECT_EQ(lines.GetPnc(0), "P-1");
  EXPECT_EQ(lines.GetPopis(0), "Šroub M8 ");
  EXPECT_EQ(lines.GetKusu(0), " 12");
  EXPECT_EQ(lines.GetPoradi(0), kNoneText);
  EXPECT_EQ(lines.GetTest(0), "0");
  EXPECT_EQ(lines.GetObjednavka(1), "43");

  // A refused table still replaces the batch with the rows it took; nothing
  // else changes.
  planner.SetRouteLocked(1);
  EXPECT_FALSE(planner.LoadBatch({Line("9", "8-07-01c", "1"), Line("9", "05-03-01b", "1")}));
  EXPECT_EQ(Addresses(lines), std::vector<std::string>{"05-03-01b"});
  EXPECT_EQ(planner.RouteLocked(), 1);
  EXPECT_EQ(planner.Map().Count(), 100);
}

// Taking the descriptions gives the very batch, and empties the description cells of the taken
// rows alone: a refused or skipped row keeps what the dispatcher wrote.
TEST(LoadBatchTest, TakingTheDescriptionsGivesTheSameBatch) {
  // Rows 1 and 5 are taken, row 2 is refused for its eight-character address, and rows 3 and 4 are
  // skipped for want of pieces.
  const CellTable table = {{"1", "08-07-01c", "P", std::string(500, 'd'), "2"},
                           {"2", "8-07-01c", "P", "refused", "1"},
                           {"3", "05-01-01a", "P", "skipped", ""},
                           {"4", "05-01-02a"},
                           {"5", "05-01-03a", "P", "Šroub", "1"}};
  TPlanner copying;
  TPlanner taking;
  // The taking call changes its argument, so it gets a copy; the untouched table feeds the other
  // planner and the expected result.
  CellTable taken = table;
  EXPECT_EQ(taking.LoadBatchTakingDescriptions(taken), copying.LoadBatch(table));
  const auto fields = [](const TSeznamd& lines) {
    std::vector<std::vector<std::string>> all;
    for (const TData& d : lines.Lines())
      all.push_back({d.Objednavka, d.Adresa, d.Pnc, d.Popis, d.Kusu, d.Poradi, d.Test});
    return all;
  };
  EXPECT_EQ(fields(taking.BatchLines()), fields(copying.BatchLines()));
  EXPECT_EQ(taking.BatchLines().GetPopis(0), std::string(500, 'd'));
  // Worksheet rows count from 1 and include refused and skipped rows: this address is the second
  // batch line but comes from row 5.
  EXPECT_EQ(taking.WorksheetRowsOf("05-01-03a"), (std::vector<int>{5}));
  CellTable expected = table;
  expected.MutableRow(0)[3].clear();
  expected.MutableRow(4)[3].clear();
  EXPECT_EQ(taken, expected);
}

// A row that a worksheet repeats is held once: each of its lines gets the description, which stays
// in the row it shares with the others.
TEST(LoadBatchTest, TakingTheDescriptionsOfARepeatedRowGivesItToEveryLine) {
  const CellRow repeated = {"1", "05-01-01a", "P", "Šroub", "1"};
  CellTable table;
  // Moving the description out for the first of these lines would leave the other two blank, since
  // all three read the same stored row.
  table.AppendRepeated(repeated, 3);
  table.push_back({"2", "05-01-02a", "P", "Matka", "1"});
  TPlanner taking;
  EXPECT_TRUE(taking.LoadBatchTakingDescriptions(table));
  ASSERT_EQ(taking.BatchLines().Count(), 4);
  for (int line = 0; line < 3; ++line)
    EXPECT_EQ(taking.BatchLines().GetPopis(line), "Šroub") << line;
  EXPECT_EQ(taking.BatchLines().GetPopis(3), "Matka");
  EXPECT_EQ(table, (CellTable{repeated, repeated, repeated, {"2", "05-01-02a", "P", "", "1"}}));
  // Four rows rest on two stored ones, so loading has not split the repeated row into separate
  // copies.
  EXPECT_EQ(table.StoredRowCount(), 2u);
}

}  // namespace
}  // namespace trasor
