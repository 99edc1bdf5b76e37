#include "drawing/OffscreenGui.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>

namespace trasor {

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr)
    return;
  // No display is needed to paint into an image or a PDF.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt keeps references to argc and argv for the application's whole life. The application is
  // kept until the process ends, not destroyed among the other statics after Qt's own are gone.
  static int argc = 1;
  static char name[] = "trasor";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* const application = new QGuiApplication(argc, argv);
  (void)application;
}

}  // namespace trasor
