#pragma once

#include "data/ProgressHook.h"

namespace trasor {

// Spaces the progress reports of the search by the work done, never by the clock, so that a
// report comes a few dozen times a second at most and the same batch reports at the same points
// on every machine. Work is counted in units of about a nanosecond of a current core: what a
// step of the search costs, told by the search itself.
class ProgressPacer {
 public:
  // About 30 ms of work between two reports.
  static constexpr long long kUnitsBetweenReports = 30'000'000;
  // What the searches count: a stop looked at by the local search, an edge of the bound's trees.
  static constexpr long long kUnitsPerStopLooked = 400;
  static constexpr long long kUnitsPerTreeEdge = 15;

  explicit ProgressPacer(const ProgressHook* hook) : hook_(hook) {}

  // Counts the work; true when a report is due (and starts counting anew).
  bool Due(long long units) {
    if (hook_ == nullptr)
      return false;
    done_ += units;
    if (done_ < kUnitsBetweenReports)
      return false;
    done_ = 0;
    return true;
  }

 private:
  const ProgressHook* hook_;
  long long done_ = kUnitsBetweenReports;  // the first call reports
};

}  // namespace trasor
