/*
 * Checks the position list that holds the route's nodes: adding and finding them, their links, the
 * tests for nodes still unlinked, the extent code of a rack row and the route read from the links.
 * Links are stored as text and turned into numbers only when they are followed, so bad values
 * surface then. 99999 means both "no link" and "not found".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Errors.h"
#include "route/uPozice.h"

namespace trasor {
namespace {

// Defaults describe an unlinked inner node of aisle 3. The aisle is not derived from the address,
// so a test may pair any address with any aisle.
void Add(TSeznamp& list, const std::string& pozice, const std::string& hranicni = "0",
         const std::string& pred = "99999", const std::string& po = "99999",
         const std::string& ulice = "3") {
  list.AddPozice(pozice, hranicni, pred, po, ulice);
}

// The second call is dropped whole: none of its fields reaches the node that is already there.
TEST(PositionListTest, AddPoziceKeepsTheFirstNodeOfAnAddress) {
  TSeznamp list;
  Add(list, "05-03-01a", "0", "99999", "99999", "3");
  Add(list, "05-03-01a", "1", "4", "7", "5");
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetHranicni(0), "0");
  EXPECT_EQ(list.GetPred(0), "99999");
  EXPECT_EQ(list.GetPo(0), "99999");
  EXPECT_EQ(list.GetUlice(0), "3");
  // Exact comparison: an upper-case level letter is another node.
  Add(list, "08-07-01C");
  Add(list, "08-07-01c");
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOfPozice("08-07-01c"), 2);
  EXPECT_EQ(list.IndexOfPozice("08-07-01C"), 1);
  // A trailing blank is enough for the address not to match.
  EXPECT_EQ(list.IndexOfPozice("05-03-01a "), 99999);
  EXPECT_EQ(list.IndexOfPozice("02-02-02b"), 99999);
}

TEST(PositionListTest, FieldsInArgumentOrderAndLinksAsStored) {
  TSeznamp list;
  list.AddPozice("12-20-01c", "1", "3", "4", "3");
  EXPECT_EQ(list.GetPozice(0), "12-20-01c");
  EXPECT_EQ(list.GetHranicni(0), "1");
  EXPECT_EQ(list.GetPred(0), "3");
  EXPECT_EQ(list.GetPo(0), "4");
  EXPECT_EQ(list.GetUlice(0), "3");
  list.SetPred(0, "99999");
  // Node 12 does not exist in this list of one; a link is stored without a check.
  list.SetPo(0, "12");
  EXPECT_EQ(list.GetPred(0), "99999");
  EXPECT_EQ(list.PoNumber(0), 12);
  EXPECT_THROW(list.GetPozice(1), InternalError);
  EXPECT_THROW(list.SetPo(-1, "0"), InternalError);
}

// Only pred decides whether a node counts as linked: node 1 passes with pred "5" although its po
// is open. The boundary test skips inner nodes, so it turns false while node 0 is still unlinked;
// the aisle test covers both kinds.
TEST(PositionListTest, LoopTestsFollowTheLinks) {
  TSeznamp list;
  EXPECT_FALSE(list.HasUnlinkedBoundary());
  EXPECT_FALSE(list.AisleHasUnlinked(3));
  Add(list, "05-03-01a", "0", "99999", "99999", "3");
  Add(list, "05-01-01a", "1", "5", "99999", "3");
  Add(list, "13-01-01a", "1", "99999", "99999", "4");
  EXPECT_TRUE(list.HasUnlinkedBoundary());
  EXPECT_TRUE(list.AisleHasUnlinked(3));
  EXPECT_TRUE(list.AisleHasUnlinked(4));
  EXPECT_FALSE(list.AisleHasUnlinked(1));
  list.SetPred(2, "1");
  EXPECT_FALSE(list.HasUnlinkedBoundary());
  EXPECT_FALSE(list.AisleHasUnlinked(4));
  list.SetPred(0, "1");
  EXPECT_FALSE(list.AisleHasUnlinked(3));
  list.SetPred(1, "99999");
  EXPECT_TRUE(list.HasUnlinkedBoundary());
  EXPECT_TRUE(list.AisleHasUnlinked(3));
  list.Clear();
  EXPECT_FALSE(list.HasUnlinkedBoundary());
  EXPECT_FALSE(list.AisleHasUnlinked(3));
}

TEST(PositionListTest, AisleTestReadsUliceAsANumber) {
  TSeznamp list;
  Add(list, "05-03-01a", "0", "99999", "99999", "03");
  EXPECT_TRUE(list.AisleHasUnlinked(3));
  Add(list, "05-04-01a", "0", "99999", "99999", "x");
  // Node 0 already matches aisle 3, yet the bad number behind it still throws, so a match does not
  // spare the other nodes from being read.
  EXPECT_THROW(list.AisleHasUnlinked(3), ConversionError);
}

// The first digit tells which halves of the row hold places: 1 low, 2 high, 3 both, 0 none. Slots
// of the outermost places follow, high before low: 19-22-02b and 19-05-01a give 3, 02, 01.
// Outermost goes by section and level, not by slot, so 16-14-02a lies below 16-14-01b and the code
// ends in 02.
TEST(PositionListTest, RowExtentCodeOverTheNodes) {
  const struct {
    int row;
    std::vector<std::string> addresses;
    const char* code;
  } cases[] = {
      {4, {}, "00"},
      {5, {"05-03-02b", "05-10-01a"}, "102"},
      {3, {"03-14-01a"}, "101"},
      {3, {"03-15-01a"}, "20101"},
      {13, {"13-20-01c"}, "20101"},
      {19, {"19-05-01a", "19-22-02b"}, "30201"},
      {16, {"16-14-02a", "16-14-01b", "16-15-03c"}, "30302"},
      {1, {"01-33-01a"}, "20101"},
  };
  for (const auto& c : cases) {
    TSeznamp list;
    Add(list, "08-07-01c");  // other rows do not count
    for (const std::string& address : c.addresses)
      Add(list, address);
    EXPECT_EQ(list.RowExtentCode(c.row), c.code) << c.row;
  }
}

// The walk starts at 08-07-01c wherever it stands in the list, here at index 2, and ends at a po
// of 99999. With po 2 to 0 and 0 to 1 the route is 2, 0, 1.
TEST(PositionListTest, ExtractRouteFollowsPoFromTheStart) {
  TSeznamp list;
  list.ExtractRoute();
  EXPECT_EQ(list.RouteCount(), 0);
  Add(list, "05-03-01a", "0", "99999", "2");
  Add(list, "05-04-01a", "0", "99999", "99999");
  list.ExtractRoute();  // no start position: Trasa stays as it was
  EXPECT_EQ(list.RouteCount(), 0);
  Add(list, "08-07-01c", "1", "2", "99999", "0");
  list.ExtractRoute();
  ASSERT_EQ(list.RouteCount(), 1);
  EXPECT_EQ(list.RouteAt(0), 2);
  list.SetPo(2, "0");
  list.SetPo(0, "1");
  list.ExtractRoute();
  ASSERT_EQ(list.RouteCount(), 3);
  EXPECT_EQ(list.RouteAt(0), 2);
  EXPECT_EQ(list.RouteAt(1), 0);
  EXPECT_EQ(list.RouteAt(2), 1);
  EXPECT_THROW(list.RouteAt(3), InternalError);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.RouteCount(), 0);
}

// Nodes 0 and 1 point at each other, so no po ends the walk. The limit of Count() entries does,
// which is enough for any route that visits a node once.
TEST(PositionListTest, ExtractRouteStopsAfterCountEntriesOnACycle) {
  TSeznamp list;
  Add(list, "08-07-01c", "1", "0", "1", "0");
  Add(list, "05-04-01a", "0", "0", "0", "3");
  list.ExtractRoute();
  ASSERT_EQ(list.RouteCount(), 2);
  EXPECT_EQ(list.RouteAt(0), 0);
  EXPECT_EQ(list.RouteAt(1), 1);
  // A shorter run leaves exactly the entries it wrote.
  list.SetPo(0, "99999");
  list.ExtractRoute();
  EXPECT_EQ(list.RouteCount(), 1);
}

// Text that is no number fails in the conversion; a number without a node, 7 in a list of two,
// fails as an index.
TEST(PositionListTest, ExtractRouteRefusesAPoThatIsNoNumber) {
  TSeznamp list;
  Add(list, "08-07-01c", "1", "0", "x1", "0");
  EXPECT_THROW(list.ExtractRoute(), ConversionError);
  Add(list, "05-04-01a", "0", "0", "99999", "3");
  list.SetPo(0, "7");  // outside the list
  EXPECT_THROW(list.ExtractRoute(), InternalError);
}

}  // namespace
}  // namespace trasor
