#pragma once

#include <QObject>
#include <atomic>
#include <mutex>
#include <optional>

#include "data/ProgressHook.h"

namespace trasor {

// Carries the core's progress reports from the worker thread to the window's thread and the
// window's stop request back. Only the latest report counts: while one is on its way to the
// window, newer ones replace it instead of queueing behind it, so a search that reports often
// never floods the window's event queue.
class ProgressRelay : public QObject {
  Q_OBJECT

 public:
  explicit ProgressRelay(QObject* parent = nullptr);

  // For the next command: forgets an earlier stop request and any report not yet delivered.
  void Rearm();
  // The hook to hand to the core; valid as long as the relay lives.
  ProgressHook Hook();
  // Asks the work to stop at its next safe point (thread-safe).
  void RequestStop() { stop_.store(true, std::memory_order_relaxed); }

 signals:
  // On the window's thread. bestLengthM < 0 when no route was found yet.
  void Progress(double fraction, double bestLengthM);

 private:
  void Post(const ProgressReport& report);  // worker thread
  void Deliver();                           // window thread

  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::optional<ProgressReport> pending_;  // guarded by mutex_
};

}  // namespace trasor
