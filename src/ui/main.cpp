#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "ui/AppIcon.h"
#include "ui/CzechFileDialog.h"
#include "ui/CzechTranslations.h"
#include "ui/DisplayPlatform.h"
#include "ui/LaunchOptions.h"
#include "ui/MessageSink.h"
#include "ui/StartWindow.h"
#include "ui/mTrasor.h"
#include "version/Version.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Prints what the command line asked for instead of the window; the exit status of the program.
int Answer(const trasor::LaunchRequest& request) {
  if (request.kind == trasor::LaunchRequest::Kind::Error) {
    std::fprintf(stderr, "trasor: %s\n%s", request.text.toUtf8().constData(),
                 trasor::LaunchUsage().toUtf8().constData());
    return 2;
  }
  std::fputs(request.text.toUtf8().constData(), stdout);
  if (!request.text.endsWith(QLatin1Char('\n')))
    std::fputs("\n", stdout);
  return 0;
}

// Runs the event loop until the window has ended the command it runs.
void WaitForCommand(const trasor::TForm1& window) {
  if (!window.IsBusy())
    return;
  QEventLoop loop;
  QObject::connect(&window, &trasor::TForm1::CommandEnded, &loop, &QEventLoop::quit);
  loop.exec();
}

// Shows the window, runs the asked commands without waiting for anyone to close a message box,
// and saves what the window shows. The window remembers nothing here: the picture shows the first
// texts, and the user's settings stay as they are.
int SaveScreenshot(const trasor::LaunchOptions& options) {
  QTemporaryDir settingsFolder;
  trasor::TForm1 window(trasor::SystemClock(), std::make_unique<trasor::StreamMessageSink>(),
                        std::make_unique<trasor::WindowSettings>(
                            settingsFolder.filePath(QStringLiteral("trasor.ini"))));
  if (!options.path.isEmpty())
    window.findChild<QLineEdit*>(QStringLiteral("zSouborImportu"))->setText(options.path);
  window.show();
  QApplication::processEvents();
  if (options.import) {
    window.findChild<QAction*>(QStringLiteral("Import"))->trigger();
    WaitForCommand(window);
  }
  if (options.route) {
    window.findChild<QAction*>(QStringLiteral("Optimlncesta1"))->trigger();
    WaitForCommand(window);
  }
  QApplication::processEvents();
  if (!window.grab().save(options.screenshot, "PNG")) {
    std::fprintf(stderr, "trasor: nelze zapsat %s\n", options.screenshot.toUtf8().constData());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version answer before anything needs a display. Options of Qt's own (such as
  // -session, which a session manager passes) are known only to the application object, so a
  // command line that this first look does not understand is read again after it has taken them.
  const trasor::LaunchRequest early = trasor::ParseLaunchOptions(ArgumentsOf(argc, argv));
  if (early.kind == trasor::LaunchRequest::Kind::Help ||
      early.kind == trasor::LaunchRequest::Kind::Version)
    return Answer(early);
  if (early.kind == trasor::LaunchRequest::Kind::Run && !early.options.screenshot.isEmpty()) {
    trasor::UseOffscreenWithoutDisplay();
  } else if (!trasor::HasDisplay(ArgumentsOf(argc, argv))) {
    std::fprintf(stderr, "%s\n", trasor::NoDisplaySentence());
    return 1;
  }

  const std::unique_ptr<QApplication> application = trasor::StartApplication(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TRASOR"));
  QApplication::setApplicationVersion(QString::fromLatin1(trasor::kVersion));
  // Wayland names the window by it, and the desktop finds its entry, icon and name through it.
  QApplication::setDesktopFileName(QStringLiteral(TRASOR_APP_ID));
  QApplication::setWindowIcon(trasor::AppIcon());
  // Dates, sizes and numbers in Qt's own widgets, as the window's texts are Czech.
  QLocale::setDefault(trasor::CzechLocale());
  trasor::InstallCzechTranslations(*application);  // says itself when it cannot

  const trasor::LaunchRequest request = trasor::ParseLaunchOptions(QApplication::arguments());
  if (request.kind != trasor::LaunchRequest::Kind::Run)
    return Answer(request);
  if (!request.options.screenshot.isEmpty())
    return SaveScreenshot(request.options);

  trasor::TForm1 window;
  window.show();
  trasor::OpenAtStart(window, request.options);
  return QApplication::exec();
}
