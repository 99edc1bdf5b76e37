/*
 * Shows progress on one terminal line and supplies its texts. The search thread stores its reports
 * in ShortestProgress through the hook; the drawing side polls Text and passes the result to
 * ProgressLine::Show, which decides whether to draw. ProgressLine itself has no locking, so Show
 * and Clear belong to one thread at a time.
 */
#include "cli/ProgressLine.h"

#include <cmath>

#include "data/NumberText.h"
#include "text/Utf8Text.h"

namespace trasor::cli {
namespace {

constexpr std::chrono::milliseconds kRedrawEvery{100};

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, bool enabled, std::chrono::milliseconds delay)
    : err_(err), enabled_(enabled), shownFrom_(Clock::now() + delay) {}

void ProgressLine::Show(const std::string& text) {
  // An empty text does not erase the line; that is Clear's task.
  if (!enabled_ || text.empty() || text == shown_)
    return;
  const auto now = Clock::now();
  // A text that comes too early is dropped, not queued, so the caller has to keep calling. The
  // wait between redraws applies only while something is shown: after Clear the next text appears
  // at once.
  if (now < shownFrom_ || (!shown_.empty() && now - lastDrawn_ < kRedrawEvery))
    return;
  // Widths are display columns, not bytes, because the Czech texts are UTF-8. Going from 30
  // columns to 24 adds 6 blanks.
  const std::size_t oldWidth = DisplayWidth(shown_);
  const std::size_t newWidth = DisplayWidth(text);
  // Blanks cover what a longer line before left standing.
  err_ << '\r' << text << std::string(oldWidth > newWidth ? oldWidth - newWidth : 0, ' ')
       << std::flush;
  shown_ = text;
  lastDrawn_ = now;
}

void ProgressLine::Clear() {
  if (shown_.empty())
    return;
  err_ << '\r' << std::string(DisplayWidth(shown_), ' ') << '\r' << std::flush;
  shown_.clear();
}

ProgressHook ShortestProgress::Hook() {
  ProgressHook hook;
  hook.report = [this](const ProgressReport& report) {
    // Relaxed order is enough, as each value stands alone; a reader may briefly pair a new
    // fraction with the previous length.
    fraction_.store(report.fraction, std::memory_order_relaxed);
    if (report.bestLengthM)
      bestM_.store(*report.bestLengthM, std::memory_order_relaxed);
  };
  return hook;
}

std::string ShortestProgress::Text() const {
  const double fraction = fraction_.load(std::memory_order_relaxed);
  // The initial -1 means no report yet; the length below uses the same mark.
  if (fraction < 0)
    return {};
  // Rounded down, so 0.999 still shows 99 % and 100 % appears only when the fraction reaches 1.
  const auto percent = static_cast<long long>(std::floor(fraction * 100));
  std::string text = "nejkratší trasa " + FormatInt(percent) + " %";
  const double bestM = bestM_.load(std::memory_order_relaxed);
  if (bestM >= 0)
    text += ", zatím " + FormatInt(static_cast<long long>(std::llround(bestM))) + " m";
  return text;
}

std::string WorkbooksDone(std::size_t done, std::size_t all) {
  return FormatInt(static_cast<long long>(done)) + "/" + FormatInt(static_cast<long long>(all)) +
         " sešitů";
}

}  // namespace trasor::cli
