// The picker list's assembly: one sequence of stop numbers on the list and on its map, whichever
// walk the list follows; the batch check's flags on the lines; the totals and the identifier.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include "app/ImportCommand.h"
#include "app/PickerList.h"
#include "core/RandomBatch.h"
#include "planner/TPlanner.h"

namespace trasor {
namespace {

std::string ExampleCsv() {
  std::ifstream file(std::string(TRASOR_SOURCE_DIR) + "/examples/batch.csv");
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string SeededCsv(std::uint32_t seed, int lines, int places) {
  testing::RandomBatch random(seed);
  std::string csv;
  int n = 0;
  for (const testing::OrderLine& line : random.Lines(lines, 1 + lines / 6, places))
    csv += line.order + ";" + line.address + ";P" + std::to_string(++n) + ";Zboží;1\n";
  return csv;
}

// A planner routed on the batch, with its shortest routes and its batch check.
struct Routed {
  TPlanner planner;
  std::optional<RouteResult> route;
  ShortestRoutes shortest;
  std::vector<RowNote> notes;

  explicit Routed(const std::string& csv) {
    notes = RunImportBytes(planner, csv).notes;
    route = planner.ComputeRoute();
    EXPECT_TRUE(route.has_value());
    shortest = planner.ComputeShortestRoute(EffortParams{});
  }

  PickerList List(const ShortestPath* walk) const {
    PickerListSource source;
    source.workbook = "davka.csv";
    source.route = &*route;
    source.notes = notes;
    source.printedAt = "5. 3. 2024 14:30";
    return AssemblePickerList(planner, {walk, false}, source);
  }
};

// The list numbers its stops 1..n down the page with no gap, lines at one position share the
// number, and the lines the walk does not reach come after, unnumbered; the map numbers the same
// positions in the same order and draws no other walk's numbers.
TEST(PickerListTest, StopsAreNumberedOneToNInWalkingOrderOnTheListAndTheMap) {
  const struct {
    const char* name;
    std::string csv;
    std::size_t offRoute;
  } batches[] = {
      {"example", ExampleCsv(), 0},
      {"seeded", SeededCsv(11, 150, 110), 0},
      {"off the route",
       ExampleCsv() + "5002;06-04-01a;925 060 412;Mimo uličky;2\n5003;09-02-02b;9;Bez mapy;1\n", 2},
  };
  for (const auto& batch : batches) {
    const Routed routed(batch.csv);
    for (const bool shortest : {false, true}) {
      SCOPED_TRACE(std::string(batch.name) + (shortest ? ", shortest route" : ", planned route"));
      const PickerList list = routed.List(shortest ? &routed.shortest.open : nullptr);
      const PickerSheet& sheet = list.sheet;
      std::vector<std::string> stopAddresses;
      for (const PickerRow& row : sheet.rows) {
        const bool fresh = stopAddresses.empty() || stopAddresses.back() != row.adresa;
        if (fresh)
          stopAddresses.push_back(row.adresa);
        ASSERT_EQ(row.stop, std::to_string(stopAddresses.size())) << row.adresa;
      }
      EXPECT_EQ(std::set<std::string>(stopAddresses.begin(), stopAddresses.end()).size(),
                stopAddresses.size())
          << "a stop comes twice";
      EXPECT_EQ(sheet.totals.stops, stopAddresses.size());
      EXPECT_EQ(sheet.offRoute.size(), batch.offRoute);
      for (const PickerRow& row : sheet.offRoute) {
        EXPECT_EQ(row.stop, "");
        EXPECT_FALSE(row.flag.empty()) << row.adresa;
      }
      EXPECT_EQ(sheet.rows.size() + sheet.offRoute.size(),
                static_cast<std::size_t>(routed.planner.BatchLines().Count()));

      // The map that carries the numbers: page 1's, or the pages of their own (page 1 then has
      // an overview without numbers).
      const PaperMap& numbered =
          list.maps.pages.empty() ? list.maps.firstPage : list.maps.pages.front();
      EXPECT_EQ(list.maps.firstPage.options.numbers, list.maps.pages.empty());
      ASSERT_EQ(NumbersShortest(*numbered.model, numbered.options), shortest);
      EXPECT_EQ(numbered.options.showRoute, !shortest);
      const MapWalk& walk = shortest ? *numbered.model->shortest : numbered.model->route;
      EXPECT_EQ(walk.numbersLeftOut, 0);
      std::vector<std::string> mapAddresses;
      for (std::size_t i = 0; i < walk.stops.size(); ++i) {
        mapAddresses.push_back(walk.stops[i].address);
        EXPECT_EQ(walk.stops[i].stop, static_cast<int>(i + 1));
        if (walk.stops[i].label) {
          EXPECT_EQ(walk.stops[i].label->text, std::to_string(i + 1));
        }
      }
      EXPECT_EQ(mapAddresses, stopAddresses);
    }
  }
}

// Each doubtful line carries "!" and its reason; a sound line none; the first page counts them.
TEST(PickerListTest, LinesTheBatchCheckNotesAreFlagged) {
  const std::string csv =
      "1;05-03-02b;P1;Pračka;dva\n"
      "2;12-20-01c;P2;Lednice;-2\n"
      "3;19-05-01a;P3;Myčka;0\n"
      "4;08-05-01c;P4;Konvice;1,5\n"
      "5;05-03-99b;P5;Trouba;1\n"
      "6;01-06-01b;P6;Sada;2\n"
      "6;01-06-01b;P6;Sada;2\n"
      ";02-04-01a;P7;Bez objednávky;1\n"
      "7;06-04-01a;P8;Mimo uličky;1\n"
      "8;03-10-02c;P9;V pořádku;3\n";
  const Routed routed(csv);
  const PickerSheet sheet = routed.List(nullptr).sheet;
  const struct {
    const char* address;
    const char* order;
    const char* fragment;  // of the reason; empty: no flag
  } cases[] = {
      {"05-03-02b", "1", "dva"},    {"12-20-01c", "2", "-2"},
      {"19-05-01a", "3", "0"},      {"08-05-01c", "4", "1,5"},
      {"05-03-99b", "5", "99"},     {"01-06-01b", "6", "jako jiný řádek"},
      {"02-04-01a", "", "objedná"}, {"06-04-01a", "7", "uličku"},
      {"03-10-02c", "8", ""},
  };
  std::vector<PickerRow> all = sheet.rows;
  all.insert(all.end(), sheet.offRoute.begin(), sheet.offRoute.end());
  std::size_t flagged = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    int seen = 0;
    for (const PickerRow& row : all) {
      if (row.adresa != c.address || row.objednavka != c.order)
        continue;
      ++seen;
      if (*c.fragment == '\0') {
        EXPECT_EQ(row.flag, "");
      } else {
        EXPECT_NE(row.flag.find(c.fragment), std::string::npos) << row.flag;
        ++flagged;
      }
    }
    EXPECT_GE(seen, 1);
  }
  EXPECT_EQ(sheet.flagged, flagged);
  ASSERT_EQ(sheet.offRoute.size(), 1u);
  EXPECT_EQ(sheet.offRoute[0].adresa, "06-04-01a");
  // Pieces count where they are a whole positive number: 1 + 2 + 2 + 1 + 1 + 3.
  EXPECT_EQ(sheet.totals.pieces, 10);
  EXPECT_EQ(sheet.totals.linesWithoutPieces, 4u);
  EXPECT_EQ(sheet.totals.lines, 10u);
}

// One batch prints one identifier, whichever walk orders it; any changed line changes it.
TEST(PickerListTest, TheBatchIdentifierFollowsTheLinesAlone) {
  const Routed routed(ExampleCsv());
  const std::string id = routed.List(nullptr).sheet.batchId;
  EXPECT_EQ(id.size(), 9u);
  EXPECT_EQ(routed.List(&routed.shortest.open).sheet.batchId, id);
  EXPECT_EQ(BatchChecksum(routed.planner.BatchLines()), id);
  for (int field = 0; field < 5; ++field) {
    TSeznamd changed;
    for (const TData& line : routed.planner.BatchLines().Lines()) {
      std::array<std::string, 5> f{line.Objednavka, line.Adresa, line.Pnc, line.Popis, line.Kusu};
      if (changed.Count() == 7)
        f[static_cast<std::size_t>(field)] += "x";
      changed.AddData(f[0], f[1], f[2], f[3], f[4], line.Poradi, line.Test);
    }
    EXPECT_NE(BatchChecksum(changed), id) << field;
  }
}

}  // namespace
}  // namespace trasor
