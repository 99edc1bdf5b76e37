// The text view and TSV: aligned by terminal width, one line per row, no control character out.
#include <gtest/gtest.h>

#include "export/TextTable.h"
#include "export/TsvTable.h"

namespace trasor {
namespace {

// The empty last cell of the second row shows how each format treats a line's end.
GridView Sample() {
  GridView view;
  view.headers = {"ŘÁDEK", "POPIS", "KUSŮ"};
  view.rows = {{"1", "Pračka, 7 kg", "2"}, {"10", "Sada \"Eco\"", ""}};
  view.columnTypes = {NumberCell(), kTextCell, NumberCell()};
  return view;
}

// Every byte below 0x20 but the line ends, DEL, and the C1 controls (U+0080 to U+009F).
bool HasControl(const std::string& text, bool tabAllowed) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n' || (tabAllowed && byte == '\t'))
      continue;
    if (byte < 0x20 || byte == 0x7F)
      return true;
    // In UTF-8 the C1 controls are the byte C2 followed by 80 to 9F. A lone C2 at the end has no
    // second byte to look at.
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F)
      return true;
  }
  return false;
}

// Widths count characters on screen, not bytes: "Pračka, 7 kg" takes 12 columns and the gap 2, so
// the next column starts 14 further on.
TEST(TextTable, AlignsByDisplayWidthAndTrimsLineEnds) {
  EXPECT_EQ(TextTable(Sample()),
            "ŘÁDEK  POPIS         KUSŮ\n"
            "1      Pračka, 7 kg  2\n"
            "10     Sada \"Eco\"\n");
  // A hidden header no longer counts for the widths: the first column shrinks from the 5 of
  // "ŘÁDEK" to the 2 of "10".
  EXPECT_EQ(TextTable(Sample(), TextHeader::Hidden),
            "1   Pračka, 7 kg  2\n"
            "10  Sada \"Eco\"\n");
}

// The literals are split after \x81 because a hex escape would otherwise take the following "e" as
// another digit.
TEST(TextTable, EmojiTakeTwoColumnsAndCombiningMarksNone) {
  GridView view;
  view.headers = {"A", "B"};
  view.rows = {{"🚚🚚", "x"},
               {"e\xCC\x81"
                "e\xCC\x81"
                "e\xCC\x81",
                "y"},
               {"abcd", "z"}};
  EXPECT_EQ(TextTable(view),
            "A     B\n"
            "🚚🚚  x\n"
            "e\xCC\x81"
            "e\xCC\x81"
            "e\xCC\x81"
            "   y\n"  // three columns, padded by one
            "abcd  z\n");
}

// A CR LF pair becomes one blank, not two. Other controls turn into U+FFFD, so a terminal sequence
// loses its ESC and prints as plain text.
TEST(TextTable, LineBreaksAndTabsBecomeBlanksAndControlsNeverReachTheOutput) {
  GridView view;
  view.headers = {"POPIS", "X"};
  view.rows = {{"Pračka\r\nbílá\tA", "1"},
               {"\x1B[31mčervená\x1B[0m\a", "\x7F"},
               {"C1 \xC2\x9B"
                "2J",
                "bad \xFF byte"}};
  const std::string text = TextTable(view);
  EXPECT_FALSE(HasControl(text, false)) << text;
  EXPECT_NE(text.find("Pračka bílá A"), std::string::npos) << text;
  EXPECT_NE(text.find("\xEF\xBF\xBD[31mčervená"), std::string::npos) << text;
  // One header and three rows: the line break inside the first cell added no line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

// Only cells that are numbers are converted: "3,72" becomes 3.72, while "n/a" in the same metres
// column passes as it is.
TEST(TsvTable, NumbersWithAPointAndUnitsInTheHeader) {
  GridView view;
  view.name = "Nejkratší trasa";
  view.headers = {"POŘADÍ", "POZICE", "ÚSEK V M"};
  view.columnTypes = {NumberCell(), kTextCell, NumberCell(Unit::Metres)};
  view.rows = {{"1", "08-07-01c", "0"}, {"2", "08-06-01b", "3,72"}, {"3", "007", "n/a"}};
  EXPECT_EQ(TsvTable(view),
            "POŘADÍ\tPOZICE\tÚSEK V M [m]\n"
            "1\t08-07-01c\t0\n"
            "2\t08-06-01b\t3.72\n"
            "3\t007\tn/a\n");
}

// Tabs and line breaks would shift cells or split rows, so each becomes a blank. ESC and BEL
// become U+FFFD.
TEST(TsvTable, RowsStayRowsAndOnlyTabsAndLineEndsAreControls) {
  GridView view = Sample();
  view.rows[0][1] = "Pračka\t7 kg\nbílá\x1B]0;x\a";
  view.rows[1][1] = "dva\r\nřádky";
  const std::string tsv = TsvTable(view);
  EXPECT_EQ(tsv,
            "ŘÁDEK\tPOPIS\tKUSŮ\n"
            "1\tPračka 7 kg bílá\xEF\xBF\xBD]0;x\xEF\xBF\xBD\t2\n"
            "10\tdva řádky\t\n");
  EXPECT_FALSE(HasControl(tsv, true));
}

// A row shorter than the header still gets its tabs: "1" under two headers gives "1" and an empty
// cell.
TEST(TsvTable, ShortRowsAreFilledAndAnEmptyViewIsItsHeader) {
  GridView view;
  view.headers = {"A", "B"};
  view.rows = {{"1"}};
  EXPECT_EQ(TsvTable(view), "A\tB\n1\t\n");
  view.rows.clear();
  EXPECT_EQ(TsvTable(view), "A\tB\n");
}

}  // namespace
}  // namespace trasor
