/*
 * Hands progress from a working thread to the relay's own thread, keeping one report at most, and
 * exposes a stop flag to the worker.
 */
#include "ui/ProgressRelay.h"

#include <QMetaObject>

namespace trasor {

ProgressRelay::ProgressRelay(QObject* parent) : QObject(parent) {}

void ProgressRelay::Rearm() {
  stop_.store(false, std::memory_order_relaxed);
  const std::lock_guard<std::mutex> lock(mutex_);
  pending_.reset();
}

ProgressHook ProgressRelay::Hook() {
  ProgressHook hook;
  hook.report = [this](const ProgressReport& report) { Post(report); };
  hook.stop = &stop_;
  return hook;
}

void ProgressRelay::Post(const ProgressReport& report) {
  bool onItsWay = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A filled slot means a delivery is already queued. Reports 0.1, 0.2 and 0.3 arriving before
    // it runs cause one signal, with 0.3.
    onItsWay = pending_.has_value();
    pending_ = report;
  }
  if (!onItsWay)
    QMetaObject::invokeMethod(this, &ProgressRelay::Deliver, Qt::QueuedConnection);
}

void ProgressRelay::Deliver() {
  std::optional<ProgressReport> report;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    report.swap(pending_);
  }
  // The slot is empty if Rearm came in between; the signal is emitted after the lock is released,
  // so receivers never block the worker.
  if (report)
    emit Progress(report->fraction, report->bestLengthM.value_or(-1.0));
}

}  // namespace trasor
