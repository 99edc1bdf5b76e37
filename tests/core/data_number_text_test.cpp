/*
 * Fixes the grammar and rounding of the number texts: ParseInt and ParseReal read them, FormatInt
 * and FormatReal write them, RoundHalfEven rounds. Most tests walk a table of inputs and exact
 * results, and refused texts are compared by their whole message through ConversionMessage. The
 * last test repeats a few conversions under changed global locales, which it has to put back
 * because they are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <locale>
#include <string>

#include "data/CompilerWorkarounds.h"
#include "data/Errors.h"
#include "data/NumberText.h"

namespace trasor {
namespace {

// Gives the message of the ConversionError the call throws. Without an error it returns a text
// that matches no expected message, so the comparison fails and names the input; other exceptions
// pass through.
std::string ConversionMessage(void (*call)(const std::string&), const std::string& text) {
  try {
    call(text);
  } catch (const ConversionError& error) {
    return error.what();
  }
  return "no error for '" + text + "'";
}

TEST(ParseIntTest, AcceptsSignAndDigitsOnly) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"+7", 7},
      {"007", 7},
      {"01", 1},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"99999", 99999},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

TEST(ParseIntTest, RefusesEverythingElseQuotingTheText) {
  // The last three are well-formed but out of range, 2147483648 being INT_MAX + 1; they get the
  // same message as malformed texts.
  const char* const texts[] = {
      "",   " 1",  "1 ",  "ab",         "1,0",         "1.0",
      "+",  "-",   "--1", "+-1",        "1e3",         "0x10",
      "8-", "\t5", "1a",  "2147483648", "-2147483649", "99999999999999999999"};
  for (const char* text : texts) {
    TRASOR_GCC12_FALSE_RESTRICT_BEGIN
    EXPECT_EQ(ConversionMessage([](const std::string& t) { ParseInt(t); }, text),
              "'" + std::string(text) + "' není platné celé číslo");
    TRASOR_GCC12_FALSE_RESTRICT_END
  }
  // Callers may catch the base class TrasorError instead of ConversionError.
  EXPECT_THROW(ParseInt("ab"), TrasorError);
}

TEST(ParseRealTest, ReadsTheDecimalComma) {
  // A digit is needed on only one side of the comma, so ",5" and "5," are both numbers. Results
  // are compared exactly, without a tolerance.
  const struct {
    const char* text;
    long double value;
  } cases[] = {
      {"51,2", 51.2L},   {"-0,93", -0.93L}, {"60", 60.0L},    {"0,2", 0.2L},   {"+1,25", 1.25L},
      {",5", 0.5L},      {"5,", 5.0L},      {"-,5", -0.5L},   {"0", 0.0L},     {"99999", 99999.0L},
      {"91,21", 91.21L}, {"0,1", 0.1L},     {"007,50", 7.5L}, {"1,88", 1.88L},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseReal(c.text), c.value) << c.text;
}

TEST(ParseRealTest, RoundsCorrectlyToLongDouble) {
  // 1 + 2^-64 lies exactly halfway between 1 and the next long double: the tie goes to 1, and a
  // digit more above the halfway point goes up.
  const std::string halfway = "1,0000000000000000000542101086242752217003726400434970855712890625";
  EXPECT_EQ(ParseReal(halfway), 1.0L);
  EXPECT_EQ(ParseReal(halfway + "1"), std::nextafter(1.0L, 2.0L));
  // A value too small for long double becomes 0 without an error, whereas one too large is
  // refused, as the next test shows with 1 followed by 5000 zeros.
  EXPECT_EQ(ParseReal("0," + std::string(5000, '0') + "1"), 0.0L);
}

TEST(ParseRealTest, RefusesEverythingElseQuotingTheText) {
  // The decimal point is refused as firmly as letters: "0.2" is no number here, nor is "1.000,5"
  // with its thousands point.
  const char* const texts[] = {"0.2",   "",    ",",  "-",   "+",    "1,2,3", "1e5",
                               "1,2e3", " 1",  "1 ", "abc", "inf",  "nan",   "1.000,5",
                               "0x1p3", ",,5", "1-", "- 1", "1,-2", "٣"};
  for (const char* text : texts) {
    TRASOR_GCC12_FALSE_RESTRICT_BEGIN
    EXPECT_EQ(ConversionMessage([](const std::string& t) { ParseReal(t); }, text),
              "'" + std::string(text) + "' není platné číslo (očekává se např. 0,2)");
    TRASOR_GCC12_FALSE_RESTRICT_END
  }
  EXPECT_THROW(ParseReal("1" + std::string(5000, '0')), ConversionError);
}

TEST(FormatRealTest, ShortestPlainFormWithComma) {
  // Output keeps at most 15 significant digits and fills up with zeros: 123456789012345678 becomes
  // 123456789012346000. Exponents are never written in these cases, and negative zero loses its
  // sign.
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {std::nearbyint(46.6) * 0.001, "0,047"},
      {2.0L, "2"},
      {13.0f, "13"},
      {0.0L, "0"},
      {-0.0L, "0"},
      {51.2L, "51,2"},
      {-0.93L, "-0,93"},
      {1234567.125L, "1234567,125"},
      {1e20L, "100000000000000000000"},
      {1.0L / 3, "0,333333333333333"},
      {2.0L / 3, "0,666666666666667"},
      {123456789012345678.0L, "123456789012346000"},
      {0.0001L, "0,0001"},
      {1e-5L, "0,00001"},
      {92.21f, "92,2099990844727"},  // a float shows its binary value to 15 digits
      {99999.0L, "99999"},
      {0.5L, "0,5"},
      {9.9999999999999999L, "10"},
      {INFINITY, "INF"},
      {-INFINITY, "-INF"},
      {NAN, "NAN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatReal(c.value), c.text) << static_cast<double>(c.value);
}

TEST(FormatRealTest, ReadsBackThroughParseReal) {
  const long double values[] = {0.047L, 51.2L, -0.93L, 91.21L, 1e-10L, 123456.789L};
  for (long double value : values) {
    // Texts are compared, not values, since the 15 digits need not restore every bit of a long
    // double.
    EXPECT_EQ(FormatReal(ParseReal(FormatReal(value))), FormatReal(value));
  }
}

TEST(FormatIntTest, PlainDecimal) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-5), "-5");
  EXPECT_EQ(FormatInt(99999), "99999");
  // The smallest value has no positive counterpart in long long, so negating it before writing the
  // digits would overflow.
  EXPECT_EQ(FormatInt(LLONG_MIN), "-9223372036854775808");
}

TEST(RoundHalfEvenTest, TiesGoToTheEvenNeighbour) {
  // A tie goes to the even side, 2.5 to 2 but 3.5 to 4, while 2.5000001 is past the tie and goes
  // to 3. For -0.5 a result of -0 also passes, as it compares equal to 0.
  const struct {
    long double value;
    long double rounded;
  } cases[] = {
      {0.5L, 0},   {1.5L, 2},   {2.5L, 2},    {3.5L, 4},       {-0.5L, 0}, {-1.5L, -2},
      {-2.5L, -2}, {46.6L, 47}, {2.4999L, 2}, {2.5000001L, 3}, {7.0L, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
  }
}

// A numpunct that writes the decimal point as given and groups thousands, as regional settings do.
class RegionalPunct : public std::numpunct<char> {
 public:
  explicit RegionalPunct(char point) : point_(point) {}

 protected:
  char do_decimal_point() const override { return point_; }
  // The separator must differ from the point: ',' pairs with '.', and the other way round.
  char do_thousands_sep() const override { return point_ == ',' ? '.' : ','; }
  // Group sizes are character values, so this is the number 3 and not the digit '3'.
  std::string do_grouping() const override { return "\3"; }

 private:
  char point_;
};

TEST(NumberTextTest, IgnoresTheProcessLocale) {
  // Returns the locale that was in force, kept for the last line of the test.
  const std::locale saved = std::locale::global(std::locale::classic());
  for (char point : {',', '.'}) {
    // The new locale takes ownership of the facet and deletes it with its last user. A stream
    // following this locale would write 1234567 with separators.
    std::locale::global(std::locale(std::locale::classic(), new RegionalPunct(point)));
    EXPECT_EQ(ParseReal("51,2"), 51.2L);
    EXPECT_THROW(ParseReal("0.2"), ConversionError);
    EXPECT_EQ(ParseInt("1234"), 1234);
    EXPECT_EQ(FormatReal(1234.5L), "1234,5");
    EXPECT_EQ(FormatInt(1234567), "1234567");
  }
  // The C locale too, where a regional one with a decimal comma is installed.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ||
      std::setlocale(LC_ALL, "cs_CZ.UTF-8") != nullptr) {
    // Runs only where one of the two locales is installed; the Czech one is tried only if the
    // German one is not available.
    EXPECT_EQ(ParseReal("51,2"), 51.2L);
    EXPECT_EQ(FormatReal(0.047L), "0,047");
  }
  // Undoes the setlocale call above before the C++ locale is restored, so later tests do not
  // inherit a decimal comma.
  std::setlocale(LC_ALL, "C");
  std::locale::global(saved);
}

}  // namespace
}  // namespace trasor
