#pragma once

namespace trasor {

// Batch effort in whole minutes from the route length L (m), the travel speed v (m/s), the time at
// one position U (s), the number of distinct positions n, the time for one pallet change W (s) and
// the positions per pallet q, all already reduced to float:
//   x = ((L / v + U * n) + (n / q) * W) / 60, in long double, rounded half to even.
// Throws ArithmeticError naming the parameter when v or q is 0 (the formula has no value there,
// also 0 / 0), when v, U, W or q is negative or not finite (a number too large for a float), and
// when the effort itself is too large for a float. U = 0 and W = 0 are valid. Every effort that
// the planner shows passes here, so none is ever infinite or negative.
float EffortFormula(float L, float v, float U, float n, float W, float q);

// A parameter as a float, the way the effort computes with it: rounded to nearest, and infinite
// when the value lies beyond the float range (which a plain conversion leaves undefined).
float SingleParameter(long double value);

}  // namespace trasor
