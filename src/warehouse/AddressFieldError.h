#pragma once

#include <string>
#include <utility>

#include "data/Errors.h"

namespace trasor {

// The three numeric fields of a position address, and the two separators between them: the
// separators are read only as part of the map key, where anything but hyphens finds no place.
enum class AddressField { RackRow, Section, Slot, Separators };

// A field of a position address that is no decimal integer, or separators that are no hyphens
// where the map is asked for the address's place. The text is the number parser's own ("'0x' není
// platné celé číslo", or kSeparatorsNoHyphens); the address and the field travel with it, so that
// whoever stops on it can name the batch line that holds it.
inline constexpr const char* kSeparatorsNoHyphens = "oddělovače nejsou pomlčky";

class AddressFieldError : public ConversionError {
 public:
  AddressFieldError(const std::string& message, std::string address, AddressField field)
      : ConversionError(message), address_(std::move(address)), field_(field) {}

  const std::string& Address() const { return address_; }
  AddressField Field() const { return field_; }

 private:
  std::string address_;
  AddressField field_;
};

}  // namespace trasor
