#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Errors.h"
#include "warehouse/Address.h"

namespace trasor {
namespace {

TEST(AddressFieldsTest, ReadByCharacterPosition) {
  const struct {
    const char* address;
    int row, section, slot;
    const char* letter;
  } cases[] = {
      {"08-07-01c", 8, 7, 1, "c"},   {"19-26-02c", 19, 26, 2, "c"}, {"05-30-12a", 5, 30, 12, "a"},
      {"05x30y01b", 5, 30, 1, "b"},  // the separators are neither read nor checked
      {"22-29-09C", 22, 29, 9, "C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RackRowOf(c.address), c.row) << c.address;
    EXPECT_EQ(SectionOf(c.address), c.section) << c.address;
    EXPECT_EQ(SlotOf(c.address), c.slot) << c.address;
    EXPECT_EQ(LevelLetterOf(c.address), c.letter) << c.address;
  }
  EXPECT_EQ(LevelLetterOf(""), "");
}

TEST(AddressFieldsTest, AFieldThatIsNoNumberOrIsMissingRaisesConversionError) {
  // Splitting at hyphens would read "8" here; by position the rack row is "8-".
  EXPECT_THROW(RackRowOf("8-07-01c"), ConversionError);
  EXPECT_THROW(SectionOf("08-7-01c"), ConversionError);
  EXPECT_THROW(SlotOf("08-07-1c"), ConversionError);
  for (const char* shortText : {"", "0", "08-", "08-07", "08-07-"}) {
    EXPECT_THROW(SlotOf(shortText), ConversionError) << shortText;
  }
  EXPECT_THROW(SectionOf("08-"), ConversionError);
  EXPECT_THROW(RackRowOf(""), ConversionError);
  EXPECT_EQ(SlotOf("08-07-1"), 1);  // a clipped field is what the text holds
}

// The fields are cut by bytes, but the message quotes whole characters: those that overlap the
// field's two bytes, never half of one.
TEST(AddressFieldsTest, TheMessageQuotesTheFieldAsWholeCharacters) {
  const struct {
    std::string address;
    int (*read)(const std::string&);
    const char* message;
  } cases[] = {
      {"０８-０７-０１c", RackRowOf, "'０' není platné celé číslo"},
      {"٠٨-٠٧-٠١c", RackRowOf, "'٠' není platné celé číslo"},
      {"08–07-01c", SectionOf, "'–' není platné celé číslo"},
      {"08-é7-01c", SectionOf, "'é' není platné celé číslo"},
      {"08-0é-01c", SectionOf, "'0é' není platné celé číslo"},
      {"08-07-0²c", SlotOf, "'0²' není platné celé číslo"},
      {"08-0x-01c", SectionOf, "'0x' není platné celé číslo"},
  };
  for (const auto& c : cases) {
    try {
      c.read(c.address);
      ADD_FAILURE() << c.address << " was read";
    } catch (const AddressFieldError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.address;
      EXPECT_EQ(error.Address(), c.address);
    }
  }
}

TEST(LevelNumberTest, OnlyLowerCaseAAndBAreNotThree) {
  const struct {
    const char* letter;
    int level;
  } cases[] = {{"a", 1}, {"b", 2}, {"c", 3}, {"A", 3}, {"B", 3}, {"", 3}, {"d", 3}, {"ab", 3}};
  for (const auto& c : cases)
    EXPECT_EQ(LevelNumber(c.letter), c.level) << c.letter;
}

TEST(AisleOfRowTest, SevenAislesBetweenPairsOfRackRows) {
  const int expected[] = {0, 1, 1, 2, 2, 3, 0, 0, 0, 0, 0, 0, 3, 4, 4, 5, 5, 6, 6, 7, 0, 0, 7, 0};
  for (int row = 0; row <= 23; ++row) {
    EXPECT_EQ(AisleOfRowNumber(row), expected[row]) << row;
    EXPECT_EQ(AisleOfRow(std::to_string(row)), expected[row]) << row;
  }
  const struct {
    const char* text;
    int aisle;
  } texts[] = {{"20", 0}, {"21", 0}, {"06", 0}, {"00", 0}, {"23", 0},  {"12", 3},
               {"22", 7}, {"-1", 0}, {"05", 3}, {"99", 0}, {"0019", 7}};
  for (const auto& c : texts)
    EXPECT_EQ(AisleOfRow(c.text), c.aisle) << c.text;
  EXPECT_THROW(AisleOfRow("8-"), ConversionError);
}

TEST(MapKeyOfTest, FirstSixCharactersAndTheLevelDigit) {
  const struct {
    const char* address;
    const char* key;
  } cases[] = {
      {"05-01-01a", "05-01-1"}, {"08-07-01c", "08-07-3"}, {"19-26-02c", "19-26-3"},
      {"01-04-02a", "01-04-1"}, {"01-04-09a", "01-04-1"},  // the slot plays no part
      {"07-03-01b", "07-03-2"}, {"08-07-01C", "08-07-3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapKeyOf(c.address), c.key) << c.address;
}

TEST(FacingPlaceTest, PlaceAcrossTheAisle) {
  const struct {
    const char* address;
    const char* text;
    int section, level;
  } cases[] = {
      {"03-05-01a", "253", 25, 3},
      {"04-25-02c", "051", 5, 1},
      {"12-20-01b", "102", 10, 2},
      {"19-01-01a", "263", 26, 3},
      {"22-26-01c", "011", 1, 1},
      {"22-29-01a", "023", 2, 3},
      {"01-10-01b", "072", 7, 2},
      {"02-07-01a", "101", 10, 1},
      {"01-03-01c", "003", 0, 3},
      {"08-07-01c", "231", 23, 1},
      {"05-30-01a", "003", 0, 3},
      {"02-29-01c", "323", 32, 3},
      {"01-04-01a", "011", 1, 1},
      // Rack row 1 at sections 1 and 2 lies before the first section of rack row 2: the section
      // stays signed, in the text too.
      {"01-01-01a", "-21", -2, 1},
      {"01-02-01b", "-12", -1, 2},
      // A facing section beyond two characters is written as the nearest that fits.
      {"02-98-01a", "991", 101, 1},
      {"01--9-01a", "-91", -12, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FacingPlace(c.address), c.text) << c.address;
    EXPECT_EQ(FacingPlaceOf(c.address).section, c.section) << c.address;
    EXPECT_EQ(FacingPlaceOf(c.address).level, c.level) << c.address;
  }
}

TEST(FacingPlaceTest, AlwaysThreeCharactersForEveryTwoDigitSection) {
  for (int row = 1; row <= 22; ++row) {
    for (int section = 0; section <= 99; ++section) {
      for (const char* letter : {"a", "b", "c"}) {
        const std::string address = TwoCharSlot(row) + "-" + TwoCharSlot(section) + "-01" + letter;
        EXPECT_EQ(FacingPlace(address).size(), 3u) << address;
      }
    }
  }
}

TEST(TwoCharSlotTest, TwoCharactersThatReadBackAsTheSlot) {
  const struct {
    int slot;
    const char* text;
  } cases[] = {{0, "00"},  {1, "01"},  {7, "07"},  {9, "09"},
               {10, "10"}, {12, "12"}, {99, "99"}, {-3, "-3"}};
  for (const auto& c : cases)
    EXPECT_EQ(TwoCharSlot(c.slot), c.text) << c.slot;
  EXPECT_THROW(TwoCharSlot(100), InternalError);
  EXPECT_THROW(TwoCharSlot(-10), InternalError);
}

TEST(RowExtentCodeTest, WorkedCodes) {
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
      // Other rack rows are skipped, also rows that only share the row's digits as text.
      {5, {"15-03-02b", "05-20-03a", "12-01-01a"}, "20303"},
      // The first of two nodes at the lowest section gives the low slot.
      {5, {"05-03-04a", "05-03-02b"}, "104"},
      // A row whose nodes all lie at section 30 or beyond keeps the low slot 1.
      {1, {"01-33-02a", "01-34-03a"}, "20301"},
      // Slots of 10 and more keep two characters each and read back as written.
      {5, {"05-03-12a"}, "112"},
      {5, {"05-03-11a", "05-20-10b"}, "31011"},
      {4, {"05-03-02b"}, "00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RowExtentCode(c.row, c.addresses), c.code) << c.row;
  }
}

TEST(RowExtentCodeTest, SectionFourteenIsLowAndFifteenHigh) {
  EXPECT_EQ(RowExtentCode(12, {"12-14-01a"})[0], '1');
  EXPECT_EQ(RowExtentCode(12, {"12-15-01a"})[0], '2');
  EXPECT_EQ(RowExtentCode(12, {"12-14-01a", "12-15-01a"})[0], '3');
}

TEST(RowExtentCodeTest, ReadsBackTheSlotsWritten) {
  for (int low = 0; low <= 99; ++low) {
    for (int high : {1, 9, 10, 42, 99}) {
      const std::string code =
          RowExtentCode(3, {"03-02-" + TwoCharSlot(low) + "a", "03-25-" + TwoCharSlot(high) + "c"});
      ASSERT_EQ(code.size(), 5u);
      EXPECT_EQ(code[0], '3');
      EXPECT_EQ(std::stoi(code.substr(1, 2)), high);
      EXPECT_EQ(std::stoi(code.substr(3, 2)), low);
    }
  }
}

}  // namespace
}  // namespace trasor
