/*
 * Filters Qt's messages through a process-wide handler, so call it before the Qt work whose
 * messages should be filtered.
 */
#include "cli/QtMessages.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>

namespace trasor::cli {
namespace {

std::atomic<bool> quietRun{false};

void Handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtCriticalMsg && type != QtFatalMsg)
    return;
  // A fatal message is printed even in a quiet run, because Qt ends the program after it.
  if (quietRun.load() && type != QtFatalMsg)
    return;
  std::fprintf(stderr, "trasor-cli: Qt: %s\n", message.toUtf8().constData());
}

}  // namespace

void KeepQtDiagnosticsOffStandardError(bool quiet) {
  // Set before the handler is installed, so its first message already sees the right value.
  quietRun.store(quiet);
  qInstallMessageHandler(Handle);
}

}  // namespace trasor::cli
