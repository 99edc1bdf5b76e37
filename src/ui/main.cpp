#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "ui/AppIcon.h"
#include "ui/LaunchOptions.h"
#include "ui/MessageSink.h"
#include "ui/mTrasor.h"
#include "version/Version.h"

namespace {

// Shows the window, runs the asked commands without waiting for anyone to close a message box,
// and saves what the window shows.
int SaveScreenshot(const trasor::LaunchOptions& options) {
  trasor::TForm1 window(trasor::SystemClock(), std::make_unique<trasor::StreamMessageSink>());
  if (!options.path.isEmpty())
    window.findChild<QLineEdit*>(QStringLiteral("zSouborImportu"))->setText(options.path);
  window.show();
  QApplication::processEvents();
  if (options.import)
    window.findChild<QAction*>(QStringLiteral("Import"))->trigger();
  if (options.route)
    window.findChild<QAction*>(QStringLiteral("Optimlncesta1"))->trigger();
  QApplication::processEvents();
  if (!window.grab().save(options.screenshot, "PNG")) {
    std::fprintf(stderr, "trasor: cannot write %s\n", options.screenshot.toUtf8().constData());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TRASOR"));
  QApplication::setApplicationVersion(QString::fromLatin1(trasor::kVersion));
  QApplication::setDesktopFileName(QStringLiteral("trasor"));
  QApplication::setWindowIcon(trasor::AppIcon());

  QString error;
  const auto options = trasor::ParseLaunchOptions(QApplication::arguments().mid(1), error);
  if (!options) {
    std::fprintf(stderr, "trasor: %s\nusage: trasor [WORKBOOK]\n", error.toUtf8().constData());
    return 2;
  }
  if (!options->screenshot.isEmpty())
    return SaveScreenshot(*options);

  trasor::TForm1 window;
  if (!options->path.isEmpty())
    window.findChild<QLineEdit*>(QStringLiteral("zSouborImportu"))->setText(options->path);
  window.show();
  return QApplication::exec();
}
