#pragma once

#include <atomic>
#include <functional>
#include <optional>

namespace trasor {

// What long work says about itself now and then.
struct ProgressReport {
  double fraction = 0;                // share of the work budget done so far, 0 to 1
  std::optional<double> bestLengthM;  // the shortest route found so far, when there is one
};

// The one way long work in the core reports progress and learns that it should stop. It knows no
// toolkit: the window's worker turns reports into its progress dialog and sets the flag from its
// "Zrušit" button, the CLI prints a progress line. Both members may be left empty.
//
// The work calls Report from its own thread, at most a few dozen times a second, so a report must
// be cheap and thread-safe on the receiving side. A stop asks the work to end at its next safe
// point with the best result it has; it is never an error.
struct ProgressHook {
  std::function<void(const ProgressReport&)> report;
  const std::atomic<bool>* stop = nullptr;

  bool StopRequested() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
  void Report(const ProgressReport& progress) const {
    if (report)
      report(progress);
  }
};

}  // namespace trasor
