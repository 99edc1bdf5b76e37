#pragma once

#include <string>
#include <vector>

#include "warehouse/AddressFieldError.h"

namespace trasor {

// A position address is RR-SS-NNl: rack row (characters 1-2), section (4-5), slot (7-8) and the
// level letter (the last character). Fields are always taken by character position, never by
// splitting at the hyphens, and parsed each time they are used: a field that is no decimal number
// raises AddressFieldError (a ConversionError naming the address and the field) at the moment it
// is needed. The positions count bytes: a character beyond ASCII in an address lies in a field or
// shifts the fields after it, so such an address always has a field that is no number.

int RackRowOf(const std::string& address);
int SectionOf(const std::string& address);
int SlotOf(const std::string& address);
// The fields of the address that are no decimal integer, in address order (rack row, section,
// slot): the ones whose reading raises AddressFieldError.
std::vector<AddressField> FieldsThatAreNoNumber(const std::string& address);
// Whether the characters between the fields (bytes 3 and 6) are both hyphens: "08/07/01c" has
// numbers in every field, but its map key finds no place.
bool HasHyphenSeparators(const std::string& address);
// The last character as a one-character text ("" for an empty address).
std::string LevelLetterOf(const std::string& address);

// "a" -> 1, "b" -> 2, anything else (also "A" and "") -> 3.
int LevelNumber(const std::string& letter);

// Aisle 1..7 of a rack row text ("05", or a formatted integer); 0 outside the aisles.
int AisleOfRow(const std::string& rowText);
int AisleOfRowNumber(int row);

// "05-01-01a" -> "05-01-1": the first six characters and the level digit.
std::string MapKeyOf(const std::string& address);

// The place across the aisle, on the other rack row of the same aisle. The facing section is
// signed: rack row 1 at sections 1 and 2 faces sections -2 and -1, which lie before the first
// section of rack row 2, and the distances use it as such.
struct FacingPlaceValue {
  int section;
  int level;
};
FacingPlaceValue FacingPlaceOf(const std::string& address);

// Three-character text: two-digit facing section and the level digit ("253", "003"). A facing
// section below 0 is written signed in the two section characters ("-21" for section -2, level
// 1); a facing section that two characters cannot hold (beyond -9..99, e.g. 100..102 from rack
// row 2 at sections 97..99) is written as the nearest one they can (-9 or 99), so that the text
// always keeps its three characters. The distances use FacingPlaceOf, never the clamped text.
std::string FacingPlace(const std::string& address);

// Slot as the end-node texts and extent codes carry it: two characters, "0" and the digit for
// slots 0..9, the number itself for 10..99 (and "-1".."-9"), so reading the two characters back
// always gives the slot. Any other number (which no two-character slot field holds) throws
// InternalError rather than write a text of the wrong length.
std::string TwoCharSlot(int slot);

// Which half of a rack row holds nodes, as "00", "1" "0" low slot, or kind 2/3 with high and low
// slot (see RowExtentBuilder::Code).
class RowExtentBuilder {
 public:
  explicit RowExtentBuilder(int row) : row_(row) {}
  // Addresses of other rack rows are skipped.
  void Visit(const std::string& address);
  std::string Code() const;

 private:
  int row_;
  int lowestSection_ = 30;
  int lowSlot_ = 1;
  int highestSection_ = 0;
  int highSlot_ = 1;
};

std::string RowExtentCode(int row, const std::vector<std::string>& addresses);

}  // namespace trasor
