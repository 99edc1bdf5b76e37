#pragma once

#include <string>
#include <utility>

#include "data/Errors.h"

namespace trasor {

// The three numeric fields of a position address.
enum class AddressField { RackRow, Section, Slot };

// A field of a position address that is no decimal integer. The text is the number parser's own
// ("'0x' není platné celé číslo"); the address and the field travel with it, so that whoever
// stops on it can name the batch line that holds it.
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
