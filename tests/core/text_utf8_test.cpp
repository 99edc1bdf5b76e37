#include <gtest/gtest.h>

#include "text/Utf8Text.h"

namespace trasor {
namespace {

TEST(DisplayWidth, CountsColumnsNotBytes) {
  struct Case {
    const char* text;
    std::size_t width;
  } cases[] = {
      {"", 0},
      {"ADRESA", 6},
      {"ŘÁDEK", 5},  // precomposed Czech letters, two bytes each
      {"ÚSPORA V MIN.", 13},
      {"e\xCC\x81", 1},                 // e + combining acute accent
      {"\xE6\x97\xA5\xE6\x9C\xAC", 4},  // two wide CJK characters
      {"\xFF"
       "a",
       2},                      // an invalid byte still takes a column
      {"\xC3", 1},              // a truncated sequence
      {"\xF0\x9F\x9A\x9A", 2},  // the delivery-truck emoji
      {"a\x1B[31mb", 6},        // ESC takes no column, the rest of the sequence does
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

TEST(ValidUtf8, ReplacesInvalidBytesOnly) {
  EXPECT_EQ(ValidUtf8("Dávka"), "Dávka");
  EXPECT_EQ(ValidUtf8("P\xF8"
                      "ekladi\xB9t\xEC"),
            "P\xEF\xBF\xBD"
            "ekladi\xEF\xBF\xBDt\xEF\xBF\xBD");
  EXPECT_EQ(ValidUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // overlong '/'
  EXPECT_EQ(ValidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
}

TEST(CodePointCount, CountsCharactersNotBytes) {
  EXPECT_EQ(CodePointCount("08-07-01c"), 9u);
  EXPECT_EQ(CodePointCount("08-07-\xC3\xA9"
                           "c"),
            8u);  // é is two bytes, one character
  EXPECT_EQ(CodePointCount("\xFF\xFE"), 2u);
}

TEST(TerminalSafe, ReplacesControlCharactersAndKeepsTabOnlyWhenAsked) {
  EXPECT_EQ(TerminalSafe("Pra\xC4\x8Dka"), "Pra\xC4\x8Dka");
  EXPECT_EQ(TerminalSafe("a\x1B[31mb"), "a\xEF\xBF\xBD[31mb");
  EXPECT_EQ(TerminalSafe("a\tb\r\n"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(TerminalSafe("a\tb", true), "a\tb");
  EXPECT_EQ(TerminalSafe("\xC2\x9B"
                         "1m"),
            "\xEF\xBF\xBD"
            "1m");  // C1 CSI
  EXPECT_EQ(TerminalSafe("\xFF"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace trasor
