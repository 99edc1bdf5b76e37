/*
 * Pins the exact cell text that the converters give for numbers, date serials, ISO dates and
 * durations, booleans and number literals. Most tests walk a table of inputs and expected texts
 * and stream the input into the check, so a failure names its row. The converters that parse text
 * return a bool and fill an output string, so those tests also hold a list of texts that must be
 * refused. The literal test takes its expected texts from NumberCellText, so it says something
 * only while the number tests above it hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "workbook/CellText.h"

namespace trasor {
namespace {

struct NumberCase {
  double value;
  const char* text;
};

// A value is rounded to 15 significant digits and trailing zeros after the comma are dropped.
// 45356.604166666664 keeps five digits before the comma and ten after it, and 123456789012345678
// becomes 123456789012346 followed by three zeros. Rounding may carry into a new digit:
// 999999999999999.9 has 16 digits and comes out as 1 with 15 zeros. Negative zero loses its sign.
TEST(NumberCellText, ShortestDecimalWithCommaAndNoExponent) {
  const NumberCase cases[] = {
      {2.5, "2,5"},
      {4500123456, "4500123456"},
      {0.1, "0,1"},
      {0.1 + 0.2, "0,3"},  // 0.30000000000000004 has 17 digits; 15 are shown
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {-3, "-3"},
      {-0.0, "0"},
      {0, "0"},
      {1e-7, "0,0000001"},
      {1.5e-10, "0,00000000015"},
      {1e20, "100000000000000000000"},
      {123456789012345678.0, "123456789012346000"},
      {1234567.125, "1234567,125"},
      {45356.604166666664, "45356,6041666667"},
      {999999999999999.9, "1000000000000000"},
      {-1234.5, "-1234,5"},
  };
  for (const NumberCase& c : cases)
    EXPECT_EQ(NumberCellText(c.value), c.text) << c.value;
}

// Infinity and NaN have no decimal digits, so they take the text of a spreadsheet error instead of
// words such as inf or nan.
TEST(NumberCellText, NonFiniteValuesShowTheNumberError) {
  EXPECT_EQ(NumberCellText(std::numeric_limits<double>::infinity()), "#NUM!");
  EXPECT_EQ(NumberCellText(std::nan("")), "#NUM!");
}

struct SerialCase {
  double serial;
  bool dateSystem1904;
  const char* text;
};

// The whole part of a serial counts days and the fraction is the time of day, rounded to the
// second: 0.604166666664 of 24 hours is 14:30:00, and 0.0000058 of a day is about 0.501 s, which
// rounds up to one second. A time of exactly midnight is left out, while a serial below 1 shows
// the time alone. The 1904 system lies 1462 days behind, so 43894 there is the same day as 45356
// in the 1900 system.
TEST(DateSerialCellText, CzechShortDateWithTimeWhenThereIsOne) {
  const SerialCase cases[] = {
      {45356, false, "5.3.2024"},
      {45356.604166666664, false, "5.3.2024 14:30:00"},
      {45356.99999999, false, "6.3.2024"},  // rounds to midnight of the next day
      {45356.5000058, false, "5.3.2024 12:00:01"},
      {1, false, "1.1.1900"},
      {59, false, "28.2.1900"},
      {60, false, "29.2.1900"},  // the day the 1900 system counts and the calendar has not
      {61, false, "1.3.1900"},
      {2958465, false, "31.12.9999"},
      {0.5, false, "12:00:00"},
      {0, false, "0:00:00"},
      {1, true, "2.1.1904"},
      {43894, true, "5.3.2024"},
      {-1, false, "-1"},  // no date: the number
      {2958466, false, "2958466"},
  };
  for (const SerialCase& c : cases) {
    EXPECT_EQ(DateSerialCellText(c.serial, c.dateSystem1904), c.text) << c.serial;
  }
}

// Seconds are rounded as for serials, so 23:59:59.7 moves on to the next day and then shows no
// time. The trailing Z changes nothing: the clock time stays as written. A date before 1900 keeps
// its date part beside the time, unlike the serial 0.5, which shows only 12:00:00.
TEST(IsoDateCellText, GivesTheSameTextAsTheSerialOfThatInstant) {
  const std::pair<const char*, const char*> cases[] = {
      {"2024-03-05", "5.3.2024"},
      {"2024-03-05T14:30:00", "5.3.2024 14:30:00"},
      {"2024-03-05T00:00:00", "5.3.2024"},
      {"2024-03-05T23:59:59.7", "6.3.2024"},
      {"1899-12-30T06:00:00", "30.12.1899 6:00:00"},
      {"2024-02-29", "29.2.2024"},
      {"2024-03-05T14:30:00Z", "5.3.2024 14:30:00"},
  };
  for (const auto& [iso, text] : cases) {
    std::string out;
    // ASSERT ends the test here, because the text is worth comparing only after a successful
    // parse.
    ASSERT_TRUE(IsoDateCellText(iso, out)) << iso;
    EXPECT_EQ(out, text) << iso;
  }
  // The whole text must be a real ISO date: a day missing from that year, month 13, hour 25, the
  // Czech display form and a stray last letter are each refused.
  for (const char* bad :
       {"2023-02-29", "2024-13-01", "5.3.2024", "2024-03-05T25:00:00", "", "2024-03-05x"}) {
    std::string out;
    EXPECT_FALSE(IsoDateCellText(bad, out)) << bad;
  }
}

// A duration is turned into days and shown like a serial: PT36H is 1.5 days, hence noon of day 1,
// which is 1.1.1900. P1DT1H is one day and one hour, and 1.4 s rounds down to 1 s.
TEST(IsoDurationCellText, TimeOfDayLikeTheSerialFraction) {
  const std::pair<const char*, const char*> cases[] = {
      {"PT14H30M00S", "14:30:00"},
      {"PT0H0M1.4S", "0:00:01"},
      {"PT36H", "1.1.1900 12:00:00"},
      {"P1DT1H", "1.1.1900 1:00:00"},
  };
  for (const auto& [iso, text] : cases) {
    std::string out;
    ASSERT_TRUE(IsoDurationCellText(iso, out)) << iso;
    EXPECT_EQ(out, text) << iso;
  }
  // A duration needs at least one number with its unit, so P and PT alone fail, and so does PT1H2,
  // whose last number has no unit.
  for (const char* bad : {"", "P", "PT", "14:30", "PT5X", "PT1H2"}) {
    std::string out;
    EXPECT_FALSE(IsoDurationCellText(bad, out)) << bad;
  }
}

// The words stay English, although dates and the decimal comma follow Czech habits.
TEST(BooleanCellText, TrueAndFalse) {
  EXPECT_EQ(BooleanCellText(true), "True");
  EXPECT_EQ(BooleanCellText(false), "False");
}

}  // namespace
}  // namespace trasor

namespace trasor {
namespace {

// A literal that is copied must already look like the number text: 2.50, 007 and +4 do not, and
// 0.30000000000000004 and 1234567890123456 have more than 15 digits. Both ways have to end in the
// same text.
TEST(NumberLiteralCellText, SameTextAsTheValueOfTheLiteral) {
  // The canonical literals are taken over as they stand; the others go through their value.
  const char* literals[] = {"0",
                            "-0",
                            "2.5",
                            "2.50",
                            "0.1",
                            "-3",
                            "007",
                            "1e-7",
                            "1.5E-3",
                            "+4",
                            "4500123456",
                            "0.30000000000000004",
                            "123456789012345",
                            "1234567890123456",
                            "0.000000000000000123456789012345",
                            "100000000000000000000",
                            "-0.25",
                            "12345678.9012345",
                            "1.0",
                            "45356.604166666664",
                            "0.000001"};
  for (const char* literal : literals) {
    std::string text;
    ASSERT_TRUE(NumberLiteralCellText(literal, text)) << literal;
    EXPECT_EQ(text, NumberCellText(std::stod(literal))) << literal;
  }
  // The decimal comma belongs to the output only, so 1,5 is no literal. A leading space is refused
  // too, though std::stod would skip it.
  for (const char* bad : {"", "-", "1.2.3", "abc", "1,5", " 1", "."}) {
    std::string text;
    EXPECT_FALSE(NumberLiteralCellText(bad, text)) << bad;
  }
}

}  // namespace
}  // namespace trasor
