// The printed picker list read back with poppler (pdftotext -bbox): every text of its route map at
// least 7 pt, every stop number on the map exactly once and at least 8 pt, whatever the density;
// and the parts of a complete sheet: flags, the lines off the route, totals, the end, the batch
// identifier in every footer.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "app/ImportCommand.h"
#include "app/PickerList.h"
#include "core/RandomBatch.h"
#include "export/ExportTestSupport.h"
#include "planner/TPlanner.h"
#include "print/Code128.h"

// GCC 12 at -O2/-O3 takes the texts these tests build from "literal" + std::string for overlapping
// copies (the false -Wrestrict of data/CompilerWorkarounds.h, GCC bug 105329); test code only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace trasor {
namespace {

using namespace trasor::testing;

// DejaVu Sans: a word's box is its ascent and descent, 1.1594 em high.
constexpr double kBoxPerPoint = 1.1594;

struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
  double Points() const { return (yMax - yMin) / kBoxPerPoint; }
};

struct Page {
  double width = 0;
  double height = 0;
  std::vector<Word> words;
  bool Landscape() const { return width > height; }
};

std::vector<Page> ReadPdf(const std::string& path) {
  int status = -1;
  const std::string xml = CommandOutput("pdftotext -bbox " + Quoted(path) + " -", &status);
  EXPECT_EQ(status, 0);
  std::vector<Page> pages;
  const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::istringstream lines(xml);
  std::string line;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_search(line, m, page)) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (std::regex_search(line, m, word) && !pages.empty()) {
      pages.back().words.push_back(
          {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
  }
  return pages;
}

// The words of the route map: page 1's between the facts and the table, unless the map has pages
// of its own (landscape), whose words above the footer are the map's then.
std::vector<std::pair<std::size_t, Word>> MapWords(const std::vector<Page>& pages) {
  std::vector<std::pair<std::size_t, Word>> words;
  const bool ownPages =
      std::any_of(pages.begin(), pages.end(), [](const Page& p) { return p.Landscape(); });
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p];
    if (ownPages && page.Landscape()) {
      for (const Word& w : page.words) {
        if (w.yMax < page.height - 30)
          words.emplace_back(p, w);
      }
    } else if (!ownPages && p == 0) {
      double top = 0;
      double bottom = page.height;
      for (const Word& w : page.words) {
        if (w.text == "Parametry")
          top = w.yMax;
        if (w.text == "ZAST.")
          bottom = std::min(bottom, w.yMin);
      }
      for (const Word& w : page.words) {
        if (w.yMin > top && w.yMax < bottom)
          words.emplace_back(p, w);
      }
    }
  }
  return words;
}

bool HasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) >= 0xC0);
  });
}

// A stop number stands alone: digits without a leading zero (rack rows have two digits, "01"),
// set larger than the rack rows' numbers on its page (8 pt against 7 pt at the scale the map is
// sized for, so "12" of row 12 is no stop), and no word of letters just before it on its line
// ("Ulice 7", "Výřez 2 z 12", the legend's "řádků: 62").
std::map<std::string, int> StopNumbers(const std::vector<std::pair<std::size_t, Word>>& words) {
  static const std::regex number("[1-9][0-9]*");
  static const std::regex rackRow("0[1-9]|1[0-9]|2[0-2]");
  std::map<std::size_t, double> smallest;
  for (const auto& [page, w] : words) {
    if (std::regex_match(w.text, rackRow))
      smallest[page] = std::min(smallest.count(page) ? smallest[page] : 1e9, w.Points());
  }
  std::map<std::string, int> count;
  for (const auto& entry : words) {
    const std::size_t page = entry.first;  // named, not bound: the lambda below captures it
    const Word& w = entry.second;
    const double rack = smallest.count(page) ? smallest.at(page) : 0;
    if (!std::regex_match(w.text, number) || w.Points() < rack * 1.07)
      continue;
    const bool labelled = std::any_of(words.begin(), words.end(), [&](const auto& other) {
      const Word& o = other.second;
      return other.first == page && std::abs(o.yMin - w.yMin) < 1.5 && o.xMax <= w.xMin + 0.5 &&
             w.xMin - o.xMax < 40 && HasLetter(o.text);
    });
    if (!labelled)
      ++count[w.text];
  }
  return count;
}

std::string Csv(const std::vector<OrderLine>& lines) {
  std::string csv;
  int n = 0;
  for (const OrderLine& line : lines)
    csv += line.order + ";" + line.address + ";P" + std::to_string(++n) + ";Zboží;1\n";
  return csv;
}

// 167 positions in aisle 1 alone, both its rack rows, every slot.
std::string OneAisleCsv() {
  std::vector<OrderLine> lines;
  for (const auto& [row, sections] : {std::pair{1, 34}, std::pair{2, 29}}) {
    for (int section = 1; section <= sections; ++section) {
      for (int slot = 1; slot <= 3 && lines.size() < 167; ++slot)
        lines.push_back({"O" + std::to_string(lines.size() % 20),
                         RandomBatch::Address(row, section, slot, "abc"[lines.size() % 3])});
    }
  }
  return Csv(lines);
}

std::string ExampleCsv() {
  return ReadBytes(std::string(TRASOR_SOURCE_DIR) + "/examples/batch.csv");
}

PickerList Assemble(TPlanner& planner, const std::string& csv, std::optional<RouteResult>& route) {
  const ImportOutcome imported = RunImportBytes(planner, csv);
  route = planner.ComputeRoute();
  EXPECT_TRUE(route.has_value());
  PickerListSource source;
  source.workbook = "davka.csv";
  source.route = route ? &*route : nullptr;
  source.notes = imported.notes;
  source.printedAt = "5. 3. 2024 14:30";
  return AssemblePickerList(planner, {}, source);
}

TEST(PaperMapTest, EveryMapTextIsLegibleAndEveryStopKeepsItsNumber) {
  const struct {
    const char* name;
    std::string csv;
  } batches[] = {
      {"example", ExampleCsv()},
      {"300 lines", Csv(RandomBatch(3).Lines(300, 40, 285))},
      {"167 positions in one aisle", OneAisleCsv()},
  };
  ScratchFolder folder;
  for (const auto& batch : batches) {
    SCOPED_TRACE(batch.name);
    TPlanner planner;
    std::optional<RouteResult> route;
    const PickerList list = Assemble(planner, batch.csv, route);
    const std::string path = folder / "list.pdf";
    WriteBytes(path, PickerListPdfOf(list));
    const std::vector<Page> pages = ReadPdf(path);
    const auto words = MapWords(pages);
    ASSERT_FALSE(words.empty());
    double smallest = 1e9;
    for (const auto& [page, w] : words)
      smallest = std::min(smallest, w.Points());
    EXPECT_GE(smallest, 7.0 - 0.05);
    const std::map<std::string, int> numbers = StopNumbers(words);
    const std::size_t stops = list.sheet.totals.stops;
    ASSERT_GT(stops, 0u);
    for (std::size_t k = 1; k <= stops; ++k)
      EXPECT_EQ(numbers.count(std::to_string(k)) ? numbers.at(std::to_string(k)) : 0, 1)
          << "stop " << k;
    EXPECT_EQ(numbers.size(), stops);
    std::cout << "[ measured ] " << batch.name << ": " << pages.size() << " pages, "
              << std::count_if(pages.begin(), pages.end(),
                               [](const Page& p) { return p.Landscape(); })
              << " of them map pages, smallest map text " << smallest << " pt\n";
  }
}

// The sheet's own parts, read back: the flags and their count, the lines off the route under their
// heading, the totals and the fields at the end, the identifier in every footer.
TEST(PaperMapTest, TheSheetFlagsDoubtfulLinesAndEndsWithTotalsAndFieldsToSign) {
  const std::string csv = ExampleCsv() +
                          "5002;06-04-01a;925 060 412;Mimo uličky;2\n"
                          "5003;05-03-02b;914 521 003;Pračka;dva\n";
  TPlanner planner;
  std::optional<RouteResult> route;
  const PickerList list = Assemble(planner, csv, route);
  ScratchFolder folder;
  const std::string path = folder / "list.pdf";
  WriteBytes(path, PickerListPdfOf(list));
  int status = -1;
  const std::string text = CommandOutput("pdftotext -layout " + Quoted(path) + " -", &status);
  ASSERT_EQ(status, 0);
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t feed = text.find('\f'); feed != std::string::npos;
       feed = text.find('\f', start)) {
    std::string page;
    // Runs of blanks as one, as pdftotext spaces words as it measures them.
    for (char c : text.substr(start, feed - start)) {
      if (c != ' ' || page.empty() || page.back() != ' ')
        page += c;
    }
    pages.push_back(page);
    start = feed + 1;
  }
  ASSERT_GE(pages.size(), 2u);
  const auto has = [](const std::string& page, const std::string& what) {
    return page.find(what) != std::string::npos;
  };
  EXPECT_TRUE(has(pages.front(), "Řádky s POZOR: 2"));
  std::string all;
  for (const std::string& page : pages)
    all += page;
  EXPECT_TRUE(has(all, "! počet kusů"));
  EXPECT_TRUE(has(all, "Mimo trasu — pozici nelze dojít"));
  EXPECT_LT(all.find("Mimo trasu — pozici nelze dojít"), all.rfind("06-04-01a"));
  const std::string& last = pages.back();
  const PickerTotals& t = list.sheet.totals;
  EXPECT_EQ(t.lines, 64u);
  EXPECT_TRUE(has(last, "Celkem: zastávky " + std::to_string(t.stops) + " · řádky 64 · kusy " +
                            std::to_string(t.pieces) + " (bez 1 řádků s neplatným počtem)" +
                            " · objednávky " + std::to_string(t.orders)))
      << last;
  for (const char* field : {"Konec seznamu", "Vychystal:", "Začátek:", "Konec:", "Podpis:"})
    EXPECT_TRUE(has(last, field)) << field;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_TRUE(has(pages[p], "davka.csv · 5. 3. 2024 14:30 · dávka " + list.sheet.batchId))
        << "page " << p + 1;
  }
}

}  // namespace
}  // namespace trasor

namespace trasor {
namespace {

// libzint's bars in modules: Code 128 B of nine characters is start, nine symbols, the check
// symbol (11 modules each) and the stop (13), within quiet zones of 10; it starts 11010010000.
TEST(Code128Test, AnAddressBecomesTheBarsOfCode128) {
  ASSERT_TRUE(BarcodesAvailable());
  const std::optional<BarcodeBars> bars = Code128Bars("02-21-01a");
  ASSERT_TRUE(bars.has_value());
  EXPECT_DOUBLE_EQ(bars->modules, 11 * 11 + 13 + 2 * 10);
  ASSERT_GE(bars->bars.size(), 3u);
  const std::vector<std::pair<double, double>> start = {{10, 2}, {13, 1}, {16, 1}};
  for (std::size_t i = 0; i < start.size(); ++i) {
    EXPECT_DOUBLE_EQ(bars->bars[i].x, start[i].first) << i;
    EXPECT_DOUBLE_EQ(bars->bars[i].width, start[i].second) << i;
  }
  EXPECT_FALSE(Code128Bars("").has_value());
}

}  // namespace
}  // namespace trasor
