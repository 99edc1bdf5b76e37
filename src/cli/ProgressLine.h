#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

#include "data/ProgressHook.h"

namespace trasor::cli {

// A line on standard error, redrawn in place with "\r", that says how far a long run has got. It
// is drawn only on a terminal and only once the run has lasted `delay` (a short run needs none),
// at most ten times a second; Clear takes it away before anything else is printed.
class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  ProgressLine(std::ostream& err, bool enabled, std::chrono::milliseconds delay);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { Clear(); }

  bool Enabled() const { return enabled_; }
  void Show(const std::string& text);
  void Clear();

 private:
  std::ostream& err_;
  bool enabled_;
  Clock::time_point shownFrom_;
  Clock::time_point lastDrawn_;
  std::string shown_;  // what stands on the line now; empty when it is clear
};

// What the search for the shortest route last reported, written by the planning thread and read
// by the one that draws the line.
class ShortestProgress {
 public:
  // A hook that records the reports here (the object must outlive the search).
  ProgressHook Hook();
  // "nejkratší trasa 45 %, zatím 735 m", or an empty text before the first report.
  std::string Text() const;

 private:
  std::atomic<double> fraction_{-1};
  std::atomic<double> bestM_{-1};
};

// "3/12 sešitů".
std::string WorkbooksDone(std::size_t done, std::size_t all);

}  // namespace trasor::cli
