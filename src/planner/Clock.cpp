#include "planner/Clock.h"

#include <ctime>

namespace trasor {

namespace {

constexpr double kSecondsPerDay = 86400;
// Days from 30 December 1899, where the date-time count starts, to 1 January 1970.
constexpr double kUnixEpochDays = 25569;

// Local date and time now, in days. A double holds today's date to well below a microsecond.
double LocalNowInDays() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const double localSeconds = static_cast<double>(now.tv_sec + local.tm_gmtoff);
  return kUnixEpochDays + (localSeconds + static_cast<double>(now.tv_nsec) * 1e-9) / kSecondsPerDay;
}

}  // namespace

Clock SystemClock() {
  return LocalNowInDays;
}

}  // namespace trasor
