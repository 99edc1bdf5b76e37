#include "planner/EffortFormula.h"

#include "data/Errors.h"
#include "data/NumberText.h"

namespace trasor {

float EffortFormula(float L, float v, float U, float n, float W, float q) {
  // A float division by zero gives infinity or NaN without a word; the effort has no value then.
  if (v == 0.0f) {
    throw ArithmeticError("Dělení nulou: rychlost pojezdu v nesmí být 0.");
  }
  if (q == 0.0f) {
    throw ArithmeticError("Dělení nulou: počet pozic na paletu q nesmí být 0.");
  }
  const long double x = ((static_cast<long double>(L) / v + static_cast<long double>(U) * n) +
                         (static_cast<long double>(n) / q) * W) /
                        60.0L;
  return static_cast<float>(RoundHalfEven(x));
}

}  // namespace trasor
