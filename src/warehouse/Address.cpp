#include "warehouse/Address.h"

#include <algorithm>
#include <cstdlib>

#include "data/CompilerWorkarounds.h"
#include "data/Errors.h"
#include "data/NumberText.h"
#include "warehouse/AddressFieldError.h"

namespace trasor {

namespace {

// The characters [pos, pos + length) of the address, clipped to what the text holds, so a short
// address gives a short or empty field (which then fails to parse) and nothing reads outside it.
std::string Field(const std::string& address, std::size_t pos, std::size_t length) {
  if (pos >= address.size())
    return {};
  return address.substr(pos, length);
}

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The whole characters that overlap the bytes [pos, pos + length): a field is cut by bytes, but a
// message that quotes it must not show half a character ("０" is three bytes, the field takes
// two of them). Widened by at most three bytes on either side, as far as a character reaches.
std::string FieldAsCharacters(const std::string& address, std::size_t pos, std::size_t length) {
  if (pos >= address.size())
    return {};
  std::size_t first = pos;
  while (first > 0 && pos - first < 3 && IsContinuationByte(address[first]))
    --first;
  std::size_t last = std::min(address.size(), pos + length);
  while (last < address.size() && last - (pos + length) < 3 && IsContinuationByte(address[last]))
    ++last;
  return address.substr(first, last - first);
}

// The number in the two characters of a field; the error carries the address and the field on,
// and quotes the field as the characters it touches.
int FieldNumber(const std::string& address, std::size_t pos, AddressField field) {
  const std::string text = Field(address, pos, 2);
  try {
    return ParseInt(text);
  } catch (const ConversionError&) {
    throw AddressFieldError("'" + FieldAsCharacters(address, pos, 2) + "' není platné celé číslo",
                            address, field);
  }
}

}  // namespace

int RackRowOf(const std::string& address) {
  return FieldNumber(address, 0, AddressField::RackRow);
}
int SectionOf(const std::string& address) {
  return FieldNumber(address, 3, AddressField::Section);
}
int SlotOf(const std::string& address) {
  return FieldNumber(address, 6, AddressField::Slot);
}

std::vector<AddressField> FieldsThatAreNoNumber(const std::string& address) {
  std::vector<AddressField> fields;
  const struct {
    int (*read)(const std::string&);
    AddressField field;
  } readers[] = {{RackRowOf, AddressField::RackRow},
                 {SectionOf, AddressField::Section},
                 {SlotOf, AddressField::Slot}};
  for (const auto& reader : readers) {
    try {
      reader.read(address);
    } catch (const AddressFieldError&) {
      fields.push_back(reader.field);
    }
  }
  return fields;
}

bool HasHyphenSeparators(const std::string& address) {
  return address.size() > 5 && address[2] == '-' && address[5] == '-';
}

std::string LevelLetterOf(const std::string& address) {
  return address.empty() ? std::string() : address.substr(address.size() - 1);
}

int LevelNumber(const std::string& letter) {
  if (letter == "a")
    return 1;
  if (letter == "b")
    return 2;
  return 3;
}

int AisleOfRow(const std::string& rowText) {
  return AisleOfRowNumber(ParseInt(rowText));
}

int AisleOfRowNumber(int row) {
  switch (row) {
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
      return 2;
    case 5:
    case 12:
      return 3;
    case 13:
    case 14:
      return 4;
    case 15:
    case 16:
      return 5;
    case 17:
    case 18:
      return 6;
    case 19:
    case 22:
      return 7;
    default:
      return 0;
  }
}

std::string MapKeyOf(const std::string& address) {
  return Field(address, 0, 6) + FormatInt(LevelNumber(LevelLetterOf(address)));
}

FacingPlaceValue FacingPlaceOf(const std::string& address) {
  const int row = RackRowOf(address);
  const int section = SectionOf(address);
  const int level = LevelNumber(LevelLetterOf(address));
  // Aisle 1's rack rows run the same way, rack row 1 three sections ahead of rack row 2; in every
  // other aisle the two rows run against each other, so sections and levels mirror.
  if (row == 1)
    return {section - 3, level};
  if (row == 2)
    return {section + 3, level};
  if (row < 19)
    return {std::abs(section - 30), 4 - level};
  return {std::abs(section - 27), 4 - level};
}

std::string FacingPlace(const std::string& address) {
  const FacingPlaceValue facing = FacingPlaceOf(address);
  // The text has two characters for the section. Sections before the first one of rack row 2
  // (rack row 1 at sections 1 and 2 give -2 and -1) are written with their sign; a section
  // beyond what two characters hold is written as the nearest one they can hold (-9 or 99).
  // The distances use FacingPlaceOf and never these clamped values.
  int section = facing.section;
  if (section < -9)
    section = -9;
  if (section > 99)
    section = 99;
  TRASOR_GCC12_FALSE_RESTRICT_BEGIN
  std::string text = section >= 0 && section < 10 ? "0" + FormatInt(section) : FormatInt(section);
  TRASOR_GCC12_FALSE_RESTRICT_END
  return text + FormatInt(facing.level);
}

std::string TwoCharSlot(int slot) {
  if (slot >= 0 && slot <= 9) {
    TRASOR_GCC12_FALSE_RESTRICT_BEGIN
    return "0" + FormatInt(slot);
    TRASOR_GCC12_FALSE_RESTRICT_END
  }
  if (slot >= -9 && slot <= 99)
    return FormatInt(slot);
  // A two-character slot field never holds such a number.
  throw InternalError("slot " + FormatInt(slot) + " does not fit two characters");
}

void RowExtentBuilder::Visit(const std::string& address) {
  if (RackRowOf(address) != row_)
    return;
  const int section = SectionOf(address);
  const int slot = SlotOf(address);
  // Strict tests: among nodes sharing the lowest (or highest) section the first one gives the slot.
  if (section < lowestSection_) {
    lowestSection_ = section;
    lowSlot_ = slot;
  }
  if (section > highestSection_) {
    highestSection_ = section;
    highSlot_ = slot;
  }
}

// Sections 1 to 14 are the low half of every rack row, 15 upward the high half. The slots are
// written in two characters each (TwoCharSlot: "0" and the digit for the warehouse's one-digit
// slots), so the code reads back the slots written also for slots of 10 and more.
std::string RowExtentBuilder::Code() const {
  std::string code = "00";
  if (lowestSection_ < 15) {
    TRASOR_GCC12_FALSE_RESTRICT_BEGIN
    code = "1" + TwoCharSlot(lowSlot_);
    TRASOR_GCC12_FALSE_RESTRICT_END
  }
  if (highestSection_ > 14) {
    const int kind = (code[0] - '0') + 2;
    code = FormatInt(kind) + TwoCharSlot(highSlot_) + TwoCharSlot(lowSlot_);
  }
  return code;
}

std::string RowExtentCode(int row, const std::vector<std::string>& addresses) {
  RowExtentBuilder builder(row);
  for (const std::string& address : addresses)
    builder.Visit(address);
  return builder.Code();
}

}  // namespace trasor
