#pragma once

#include <stdexcept>
#include <string>

namespace trasor {

// Every error that ends a command derives from this; front ends show what() as it stands.
class TrasorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that should hold a number does not ("'ab' není platné celé číslo").
class ConversionError : public TrasorError {
 public:
  using TrasorError::TrasorError;
};

// An arithmetic fault in a formula, such as a division by zero in the batch effort.
class ArithmeticError : public TrasorError {
 public:
  using TrasorError::TrasorError;
};

// A state the planner never reaches on well-formed data; raised instead of reading outside a list.
class InternalError : public TrasorError {
 public:
  using TrasorError::TrasorError;
};

}  // namespace trasor
