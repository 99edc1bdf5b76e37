#pragma once

#include <functional>

namespace trasor {

// The current local date and time in days since 30 December 1899 (the date-time the timer works
// in). Replaceable so that tests can fix the instants.
using Clock = std::function<double()>;

Clock SystemClock();

}  // namespace trasor
