/*
 * Finds the first effort parameter whose text does not parse as a number and words a hint for it,
 * with a corrected form when swapping points for commas is enough.
 */
#include "cli/ParameterHint.h"

#include <algorithm>

#include "data/Errors.h"
#include "data/NumberText.h"

namespace trasor::cli {
namespace {

// Holds a reference to the caller's text, so it must not outlive the EffortParams it was made
// from.
struct Parameter {
  const char* option;
  const std::string& text;
  const char* example;  // the window's default text
};

bool IsNumber(const std::string& text) {
  // The parsed value is dropped; only ConversionError means "no number", and other exceptions pass
  // through.
  try {
    ParseReal(text);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

std::string HintFor(const Parameter& p) {
  std::string hint = std::string(p.option) + " \"" + p.text +
                     "\" není číslo; čísla se píší s desetinnou čárkou, např. \"" + p.example +
                     "\"";
  std::string withComma = p.text;
  std::replace(withComma.begin(), withComma.end(), '.', ',');
  // The correction is offered only if the swap changed something and the result parses: "0.2" gets
  // "0,2", while "abc" gets no suggestion.
  if (withComma != p.text && IsNumber(withComma))
    hint += " (zde \"" + withComma + "\")";
  return hint;
}

}  // namespace

std::optional<std::string> ParameterHint(const EffortParams& params) {
  const Parameter all[] = {{"--v", params.v, "0,2"},
                           {"--U", params.U, "60"},
                           {"--W", params.W, "45"},
                           {"--q", params.q, "10"}};
  for (const Parameter& p : all) {
    if (!IsNumber(p.text))
      return HintFor(p);
  }
  return std::nullopt;
}

}  // namespace trasor::cli
