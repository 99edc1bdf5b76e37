#pragma once

namespace trasor {

// Batch effort in whole minutes from the route length L (m), the travel speed v (m/s), the time at
// one position U (s), the number of distinct positions n, the time for one pallet change W (s) and
// the positions per pallet q, all already reduced to float:
//   x = ((L / v + U * n) + (n / q) * W) / 60, in long double, rounded half to even.
// Throws ArithmeticError when v or q is 0: the formula has no value there (also 0 / 0).
float EffortFormula(float L, float v, float U, float n, float W, float q);

}  // namespace trasor
