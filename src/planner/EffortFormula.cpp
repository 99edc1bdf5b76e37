#include "planner/EffortFormula.h"

#include <cmath>
#include <limits>

#include "data/Errors.h"
#include "data/NumberText.h"

namespace trasor {

namespace {

// What the formula asks of one parameter, and what it says when the value does not fit.
struct ParameterRule {
  bool zeroAllowed;
  const char* zeroMessage;      // a division by zero
  const char* negativeMessage;  // a negative value gives negative or shrunken minutes
  const char* hugeMessage;      // beyond the float range: the float is infinite
};

constexpr ParameterRule kSpeedV{false, "Dělení nulou: rychlost pojezdu v nesmí být 0.",
                                "Rychlost pojezdu v musí být kladné číslo.",
                                "Rychlost pojezdu v je příliš velké číslo."};
constexpr ParameterRule kTimeAtPositionU{true, "", "Doba na pozici U nesmí být záporná.",
                                         "Doba na pozici U je příliš velké číslo."};
constexpr ParameterRule kPalletChangeW{true, "", "Doba na výměnu palety W nesmí být záporná.",
                                       "Doba na výměnu palety W je příliš velké číslo."};
constexpr ParameterRule kPositionsPerPalletQ{false,
                                             "Dělení nulou: počet pozic na paletu q nesmí být 0.",
                                             "Počet pozic na paletu q musí být kladné číslo.",
                                             "Počet pozic na paletu q je příliš velké číslo."};

constexpr const char* kEffortTooLarge =
    "Náročnost dávky vychází příliš velká; zkontrolujte parametry v, U, W a q.";

// A negative zero is zero here, as the division sees it.
void Require(const ParameterRule& rule, float value) {
  if (value == 0.0f) {
    if (!rule.zeroAllowed)
      throw ArithmeticError(rule.zeroMessage);
    return;
  }
  if (std::isnan(value) || value < 0.0f)
    throw ArithmeticError(rule.negativeMessage);
  if (std::isinf(value))
    throw ArithmeticError(rule.hugeMessage);
}

}  // namespace

float EffortFormula(float L, float v, float U, float n, float W, float q) {
  // A float division by zero gives infinity or NaN without a word, and negative parameters give
  // negative minutes: the effort has no value then.
  Require(kSpeedV, v);
  Require(kTimeAtPositionU, U);
  Require(kPalletChangeW, W);
  Require(kPositionsPerPalletQ, q);
  const long double x = ((static_cast<long double>(L) / v + static_cast<long double>(U) * n) +
                         (static_cast<long double>(n) / q) * W) /
                        60.0L;
  const long double minutes = RoundHalfEven(x);
  if (!(minutes <= std::numeric_limits<float>::max()))
    throw ArithmeticError(kEffortTooLarge);
  return static_cast<float>(minutes);
}

// Round to nearest: from FLT_MAX plus half its last unit on (2^103 above it; a tie goes to the
// even neighbour 2^128, which overflows), the float is infinite.
float SingleParameter(long double value) {
  const long double overflowFrom =
      static_cast<long double>(std::numeric_limits<float>::max()) + std::ldexp(1.0L, 103);
  if (std::fabs(value) >= overflowFrom)
    return value < 0 ? -std::numeric_limits<float>::infinity()
                     : std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace trasor
