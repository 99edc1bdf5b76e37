/*
 * Pins down which cell texts StoredNumberOf takes as numbers under a given cell type. One
 * parameterised test runs once per table row, and a separate test keeps the text fixed and changes
 * the cell type alone.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "export/StoredNumber.h"

namespace trasor {
namespace {

struct NumberCase {
  const char* display;
  Unit unit;
  const char* pointText;  // nullptr: the cell stays a text
  // Compared only when pointText is set; the refused rows carry a 0 that is not read.
  double value;
};

// The case in a test's name: its text, not the bytes of the case.
void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << '"' << c.display << '"';
}

class StoredNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(StoredNumberCases, OnlyTheProgramsOwnNumberFormIsANumber) {
  const NumberCase& c = GetParam();
  const auto number = StoredNumberOf(c.display, c.unit);
  if (c.pointText == nullptr) {
    // The message is evaluated only when the expectation fails, which is when number holds a
    // value, so the dereference never meets an empty result.
    EXPECT_FALSE(number) << number->pointText;
    return;
  }
  // ASSERT, not EXPECT: it ends the test before the lines below dereference an empty result.
  ASSERT_TRUE(number);
  EXPECT_EQ(number->pointText, c.pointText);
  // Exact equality without a tolerance: "-0,93" must give the very double of the literal -0.93.
  EXPECT_EQ(number->value, c.value);
}

// A unit may be absent but must match when written: "51,2" and "412 m" both pass as Metres, while
// "412 m" is refused as None or Minutes. Fifteen digits pass and sixteen do not, since a double
// keeps any 15 significant decimal digits.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredNumberCases,
    ::testing::Values(
        NumberCase{"412", Unit::None, "412", 412}, NumberCase{"0", Unit::None, "0", 0},
        NumberCase{"-0,93", Unit::None, "-0.93", -0.93},
        NumberCase{"51,2", Unit::Metres, "51.2", 51.2},
        NumberCase{"99999", Unit::None, "99999", 99999},
        NumberCase{"412 m", Unit::Metres, "412", 412},
        NumberCase{"57 min", Unit::Minutes, "57", 57},
        NumberCase{"0,004 sekund", Unit::Seconds, "0.004", 0.004},
        NumberCase{"123456789012345", Unit::None, "123456789012345", 123456789012345.0},
        // Texts that a number would change, and texts that are no numbers.
        NumberCase{"1234567890123456", Unit::None, nullptr, 0},
        NumberCase{"007", Unit::None, nullptr, 0}, NumberCase{"2,50", Unit::None, nullptr, 0},
        NumberCase{"-0", Unit::None, nullptr, 0}, NumberCase{",5", Unit::None, nullptr, 0},
        NumberCase{"5,", Unit::None, nullptr, 0}, NumberCase{"0.2", Unit::None, nullptr, 0},
        NumberCase{"+1", Unit::None, nullptr, 0}, NumberCase{" 1", Unit::None, nullptr, 0},
        NumberCase{"1e3", Unit::None, nullptr, 0}, NumberCase{"INF", Unit::None, nullptr, 0},
        NumberCase{"", Unit::None, nullptr, 0}, NumberCase{"-", Unit::None, nullptr, 0},
        NumberCase{"412 m", Unit::None, nullptr, 0}, NumberCase{"412 m", Unit::Minutes, nullptr, 0},
        NumberCase{" m", Unit::Metres, nullptr, 0},
        NumberCase{"782 m, proven shortest", Unit::Metres, nullptr, 0}));

TEST(StoredNumber, TextCellsAreNeverNumbers) {
  // The same "12" passes on the next line, so the refusal comes from the cell type alone.
  EXPECT_FALSE(StoredNumberOf("12", kTextCell));
  EXPECT_TRUE(StoredNumberOf("12", NumberCell()));
}

}  // namespace
}  // namespace trasor
