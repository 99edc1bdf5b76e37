// The printed picker list as a PDF, read back with pdftotext: addresses in route order, the
// header's figures, Czech letters, page breaks between positions only, and the atomic write.
#include <gtest/gtest.h>

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <set>
#include <sstream>

#include "data/NumberText.h"
#include "export/ExampleViews.h"
#include "export/ExportError.h"
#include "export/ExportTestSupport.h"
#include "print/PickerListPdf.h"
#include "print/PickerListPrinter.h"

namespace trasor {
namespace {

using namespace trasor::testing;

// Takes the route length from the planner and the effort from the run, the sources the header test
// reads again for its expected figures. The print time is fixed so that the text is the same on
// every run. The caption stays unset; the job test fills it in on its own copy.
PickerFacts ExampleFacts(const ExampleRun& run) {
  PickerFacts facts;
  facts.workbook = ExampleWorkbook();
  facts.printedAt = "5. 3. 2024 14:30";
  facts.routeName = kPlannedRouteName;
  facts.routeLengthM = run.planner->RouteLength();
  facts.effortMin = run.effortMin;
  return facts;
}

// pdftotext -layout of the file, one string per page.
std::vector<std::string> PdfPages(const std::string& path) {
  // Starts at -1 so that a status left unwritten cannot pass for success. The check is an EXPECT
  // because the fatal ASSERT form needs a function that returns void.
  int status = -1;
  const std::string text = CommandOutput("pdftotext -layout " + Quoted(path) + " -", &status);
  EXPECT_EQ(status, 0);
  std::vector<std::string> pages;
  std::size_t start = 0;
  // pdftotext ends each page with a form feed, so a page is the text before one, and whatever
  // follows the last feed is dropped. Output without a feed gives no pages.
  for (std::size_t feed = text.find('\f'); feed != std::string::npos;
       feed = text.find('\f', start)) {
    pages.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
  return pages;
}

// Addresses (RR-SS-NNl) in the order the text shows them, the first of each text line.
std::vector<std::string> AddressesIn(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The bound is written as i + 9 rather than size() - 9, which would wrap around for a line
    // shorter than nine characters.
    for (std::size_t i = 0; i + 9 <= line.size(); ++i) {
      const std::string candidate = line.substr(i, 9);
      const bool address = std::isdigit(candidate[0]) && std::isdigit(candidate[1]) &&
                           candidate[2] == '-' && std::isdigit(candidate[3]) &&
                           std::isdigit(candidate[4]) && candidate[5] == '-' &&
                           std::isdigit(candidate[6]) && std::isdigit(candidate[7]) &&
                           candidate[8] >= 'a' && candidate[8] <= 'c';
      // The candidate must open the line or follow a blank, so the tail of a longer code such as
      // "105-03-02b" does not count. The break then keeps it to one address per text line.
      if (address && (i == 0 || line[i - 1] == ' ')) {
        found.push_back(candidate);
        break;
      }
    }
  }
  return found;
}

TEST(PickerListPdf, TheExampleListsEveryLineInRouteOrderUnderItsHeader) {
  ScratchFolder folder;
  ExampleRun run;
  const PickerSheet sheet = PickerSheetOf(run.planner->BatchLines(), ExampleFacts(run),
                                          ServedOnPlannedRoute(run.planner->BatchLines()));
  // Stops the test if the example batch changes size; the "Řádky: 62" check below relies on the
  // same number.
  ASSERT_EQ(sheet.rows.size(), 62u);
  const std::string path = folder / "picker.pdf";
  const PrintedPickerList printed = WritePickerListPdf(path, sheet);
  const std::vector<std::string> pages = PdfPages(path);
  ASSERT_EQ(pages.size(), printed.pages.size());

  std::vector<std::string> expected;
  for (const PickerRow& row : sheet.rows)
    expected.push_back(row.adresa);
  std::vector<std::string> shown;
  for (const std::string& page : pages) {
    for (const std::string& address : AddressesIn(page))
      shown.push_back(address);
  }
  // Comparing whole vectors catches a missing, repeated or swapped row, and as the pages are
  // joined in order, also one that goes astray at a page break.
  EXPECT_EQ(shown, expected);

  // pdftotext spaces words as it measures them: compare with runs of blanks as one.
  std::string first;
  // A blank is dropped when the last kept character is a blank too, so "Pozice:   12" becomes
  // "Pozice: 12". Line breaks stay, so each text looked for below has to stand on one printed
  // line.
  for (char c : pages.front()) {
    if (c != ' ' || first.empty() || first.back() != ' ')
      first += c;
  }
  const auto contains = [&first](const std::string& text) {
    return first.find(text) != std::string::npos;
  };
  EXPECT_TRUE(contains("Seznam pro obsluhu"));
  EXPECT_TRUE(contains("Sešit: batch.xlsx"));
  EXPECT_TRUE(contains("Vytištěno: 5. 3. 2024 14:30"));
  EXPECT_TRUE(contains("Délka trasy: " + FormatInt(run.planner->RouteLength()) + " m"));
  EXPECT_TRUE(contains("Náročnost dávky: " + FormatReal(run.effortMin) + " min"));
  // The order and position counts are read from the sheet itself, so these two lines test the
  // printing of the figures, not the counting.
  EXPECT_TRUE(contains("Objednávky: " + FormatInt(static_cast<long long>(sheet.orders))));
  EXPECT_TRUE(contains("Pozice: " + FormatInt(static_cast<long long>(sheet.positions))));
  EXPECT_TRUE(contains("Řádky: 62"));
  EXPECT_TRUE(contains("Parametry náročnosti: v = 0,2 m/s · U = 60 s · W = 45 s · q = 10"));
  EXPECT_TRUE(contains("Mapa trasy"));
  EXPECT_TRUE(contains("Čisticí tablety do myčky"));  // Czech letters come through the font
  EXPECT_TRUE(contains("Sada filtrů do myčky"));      // and "fi" is no ligature
  // The column captions are looked for on every page, so a table that runs on must repeat its
  // heading.
  for (const char* caption :
       {"ZAST.", "UMÍSTĚNÍ", "OBJEDNÁVKA", "KÓD PNC", "NÁZEV", "POČET", "POZOR", "ODEBRÁNO"}) {
    for (const std::string& page : pages)
      EXPECT_NE(page.find(caption), std::string::npos) << caption;
  }
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string footer =
        "strana " + std::to_string(p + 1) + " z " + std::to_string(pages.size());
    EXPECT_NE(pages[p].find(footer), std::string::npos) << footer;
  }
  EXPECT_NE(CommandOutput("pdffonts " + Quoted(path)).find("DejaVuSans"), std::string::npos);
}

// 2,000 lines at 500 positions of four lines each, all one text line tall: the pages follow from
// the geometry alone, and no position may be split.
TEST(PickerListPdf, ALongBatchBreaksPagesBetweenPositionsOnly) {
  PickerSheet sheet;
  sheet.facts.workbook = "velka-davka.xlsx";
  sheet.facts.printedAt = "5. 3. 2024 14:30";
  constexpr int kPositions = 500;
  constexpr int kLinesPerPosition = 4;
  for (int p = 0; p < kPositions; ++p) {
    char address[16];
    // Row and section together number the positions, so all 500 addresses differ, which the count
    // of distinct addresses below needs. The slot stays 1, since p never reaches 880. For p = 499:
    // 499 % 22 = 15 gives row 16, 499 / 22 = 22 gives section 23, and 499 % 3 = 1 gives b, so
    // "16-23-01b".
    std::snprintf(address, sizeof address, "%02d-%02d-%02d%c", 1 + p % 22, 1 + (p / 22) % 40,
                  1 + p / 880, "abc"[p % 3]);
    for (int l = 0; l < kLinesPerPosition; ++l) {
      // The four lines of a position share stop number, address and order; only the product code
      // and the name differ.
      sheet.rows.push_back({std::to_string(p + 1), "", address, std::to_string(300000 + p),
                            std::to_string(900000000 + p * 4 + l), "Zboží č. " + std::to_string(l),
                            "1", ""});
    }
  }
  ScratchFolder folder;
  const std::string path = folder / "long.pdf";
  const PrintedPickerList printed = WritePickerListPdf(path, sheet);

  const PageGeometry& g = printed.geometry;
  const double groupHeight = kLinesPerPosition * g.RowHeight(1);
  // The cast rounds down, because a position that fits only in part moves to the next page whole.
  const int onFirst = static_cast<int>(g.firstPageBody / groupHeight);
  const int onOthers = static_cast<int>(g.pageBody / groupHeight);
  // One first page plus the remaining positions divided by onOthers, rounded up. With 10 on the
  // first page and 12 on the others, 490 remain: (490 + 11) / 12 = 41, so 42 pages, and the last
  // holds 490 - 40 * 12 = 10.
  const int rowPages = 1 + (kPositions - onFirst + onOthers - 1) / onOthers;
  // The end of the list follows the last row, on a page of its own when it does not fit below.
  const int onLast = (kPositions - onFirst) - (rowPages - 2) * onOthers;
  // Has to agree with the height the layout gives the end of the list; otherwise the expected
  // count can be one page off when the last page is nearly full.
  const int endLines = 7;
  const int expectedPages =
      rowPages + (onLast * groupHeight + g.RowHeight(endLines) > g.pageBody ? 1 : 0);
  EXPECT_EQ(static_cast<int>(printed.pages.size()), expectedPages);
  EXPECT_GT(onOthers, 5);

  const std::vector<std::string> pages = PdfPages(path);
  ASSERT_EQ(static_cast<int>(pages.size()), expectedPages);
  // The set folds the four rows of a position on one page into one entry, so a second entry means
  // a split. rowsSeen counts the rows without folding and so shows that none is lost.
  std::map<std::string, std::set<std::size_t>> pagesOf;
  std::size_t rowsSeen = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const std::string& address : AddressesIn(pages[p])) {
      pagesOf[address].insert(p);
      ++rowsSeen;
    }
  }
  EXPECT_EQ(rowsSeen, sheet.rows.size());
  EXPECT_EQ(pagesOf.size(), static_cast<std::size_t>(kPositions));
  for (const auto& [address, onPages] : pagesOf)
    EXPECT_EQ(onPages.size(), 1u) << address << " is split";
}

TEST(PickerListPdf, LongDescriptionsWrapInsteadOfBeingCut) {
  PickerSheet sheet;
  sheet.facts.workbook = "popisy.xlsx";
  const std::string longText =
      "Chladnička kombinovaná s mrazákem dole, nerezové dveře, beznámrazová, třída A+++, "
      "výška 201 cm, objem 360 litrů, tichý chod 35 dB, LED osvětlení";
  sheet.rows = {
      {"1", "", "05-03-02b", "271034", "914 521 003", longText, "1", ""},
      {"2", "", "12-20-01c", "271034", "OVERLONGPRODUCTCODE-0000-1111-2222", "Krátký", "2", ""}};
  ScratchFolder folder;
  const std::string path = folder / "wrap.pdf";
  WritePickerListPdf(path, sheet);
  std::string text;
  for (const std::string& page : PdfPages(path))
    text += page;
  std::istringstream words(longText);
  std::string word;
  // Where the lines wrap depends on the font and column width, so each word is looked up by
  // itself. A word broken in two would fail.
  while (words >> word)
    EXPECT_NE(text.find(word), std::string::npos) << word;
  // A code with no blank to break at still shows whole, over lines.
  std::string joined;
  // With blanks and line breaks gone, text from neighbouring columns can still stand between the
  // pieces of the code, so only its beginning and its end are looked for.
  for (char c : text) {
    if (c != ' ' && c != '\n')
      joined += c;
  }
  EXPECT_NE(joined.find("OVERLONG"), std::string::npos);
  EXPECT_NE(joined.find("2222"), std::string::npos);
}

TEST(PickerListPdf, TheMapPainterGetsItsPlaceOnTheFirstPage) {
  ExampleRun run;
  const PickerSheet sheet = PickerSheetOf(run.planner->BatchLines(), ExampleFacts(run),
                                          ServedOnPlannedRoute(run.planner->BatchLines()));
  int calls = 0;
  QRectF place;
  PickerPrintOptions options;
  // Records the call and draws a marker. Finding the marker in the text of page one shows that the
  // painter handed over draws on that page, and the count shows that the map is painted just once.
  options.paintMap = [&](QPainter& painter, const QRectF& rect) {
    ++calls;
    place = rect;
    painter.drawText(rect.center(), QStringLiteral("MAPA-ZKOUŠKA"));
  };
  ScratchFolder folder;
  const std::string path = folder / "map.pdf";
  WritePickerListPdf(path, sheet, options);
  EXPECT_EQ(calls, 1);
  EXPECT_GT(place.width(), 0);
  EXPECT_GT(place.height(), 0);
  const std::vector<std::string> pages = PdfPages(path);
  EXPECT_NE(pages.front().find("MAPA-ZKOUŠKA"), std::string::npos);
  EXPECT_EQ(pages.front().find("místo pro mapu"), std::string::npos);
}

// One job of several lists: each opens a portrait page of its own, with its caption in the title,
// and numbers its pages by itself, a map page of the list before it turned back to portrait.
TEST(PickerListPdf, SeveralListsInOneJobEachOpenAPortraitPageOfTheirOwn) {
  ExampleRun run;
  std::vector<PickerSheet> sheets;
  // Both lists hold the same batch and differ only in caption, so the caption is what tells their
  // title lines apart.
  for (const char* caption : {"trasa 1 z 2", "trasa 2 z 2"}) {
    PickerFacts facts = ExampleFacts(run);
    facts.caption = caption;
    sheets.push_back(PickerSheetOf(run.planner->BatchLines(), facts,
                                   ServedOnPlannedRoute(run.planner->BatchLines())));
  }
  PickerPrintOptions withMapPage;
  withMapPage.mapPages.push_back(
      [](QPainter& painter, const QRectF& place) { painter.drawRect(place); });
  const PickerPrintOptions plain;
  ScratchFolder folder;
  const std::string path = folder / "job.pdf";
  std::vector<PrintedPickerList> printed;
  {
    // The inner block destroys the writer before the file is read back. The sheets' addresses are
    // taken only after both are in the vector, as a later push_back could move them.
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    printed = PaintPickerLists(writer, {{&sheets[0], &withMapPage}, {&sheets[1], &plain}});
  }
  ASSERT_EQ(printed.size(), 2u);
  // The first list: its page 1, the map page, the rest of its table; then the second list.
  const std::size_t first = printed[0].pages.size() + 1;
  const std::size_t second = printed[1].pages.size();
  const std::vector<std::string> pages = PdfPages(path);
  ASSERT_EQ(pages.size(), first + second);
  const std::string& opening = pages[first];
  // The title's position must equal that of the first character that is neither blank nor line
  // break, so nothing may be printed above it.
  EXPECT_EQ(pages[0].find("Seznam pro obsluhu – trasa 1 z 2"), pages[0].find_first_not_of(" \n"));
  EXPECT_NE(pages[1].find("strana 2 z " + std::to_string(first)), std::string::npos);
  EXPECT_EQ(opening.find("Seznam pro obsluhu – trasa 2 z 2"), opening.find_first_not_of(" \n"));
  EXPECT_NE(opening.find("strana 1 z " + std::to_string(second)), std::string::npos);
  int status = -1;
  // pdfinfo prints one size line per page for the given range, and grep keeps just those. With
  // none kept, the portrait list stays empty and the final comparison fails.
  const std::string sizes = CommandOutput("pdfinfo -f 1 -l " + std::to_string(pages.size()) + " " +
                                              Quoted(path) + " | grep '^Page .* size:'",
                                          &status);
  std::istringstream lines(sizes);
  std::vector<bool> portrait;
  for (std::string line; std::getline(lines, line);) {
    double width = 0;
    double height = 0;
    ASSERT_EQ(std::sscanf(line.substr(line.find(':') + 1).c_str(), "%lf x %lf", &width, &height), 2)
        << line;
    portrait.push_back(height > width);
  }
  std::vector<bool> expected(pages.size(), true);
  // Only the map page, second in the file, lies on its side; the page after it must be upright
  // again.
  expected[1] = false;
  EXPECT_EQ(portrait, expected) << sizes;
}

TEST(PickerListPdf, APathThatCannotBeWrittenFailsAndLeavesNoFile) {
  ScratchFolder folder;
  PickerSheet sheet;
  // The parent folder is missing, so the write must fail. The scratch folder has to be empty
  // afterwards, which also rules out a leftover temporary file or a folder created on the way.
  const std::string path = folder / "no-such-folder/picker.pdf";
  try {
    WritePickerListPdf(path, sheet);
    // FAIL records the failure and returns from the test; it throws nothing the catch below would
    // take.
    FAIL() << "no error";
  } catch (const ExportError& error) {
    EXPECT_EQ(std::string(error.what()), "Soubor '" + path + "' nelze zapsat: složka neexistuje.");
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace trasor
