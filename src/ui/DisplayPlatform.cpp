#include "ui/DisplayPlatform.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace trasor {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

struct HeldMessage {
  QtMsgType type;
  QString text;
};

std::vector<HeldMessage>& HeldMessages() {
  static std::vector<HeldMessage> held;
  return held;
}

// Qt reports a platform it cannot start with warnings, then a fatal message, and aborts after
// the handler returns: the handler ends the program first.
void HoldWhileStarting(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", NoDisplaySentence());
    std::fflush(stderr);
    std::_Exit(1);
  }
  HeldMessages().push_back({type, text});
}

}  // namespace

bool HasDisplay(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform") ||
        argument.startsWith(QLatin1String("-platform=")) ||
        argument.startsWith(QLatin1String("--platform=")))
      return true;
  }
  return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

void UseOffscreenWithoutDisplay() {
  if (!HasDisplay())
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

const char* NoDisplaySentence() {
  return "trasor: okno nelze otevřít, protože není k dispozici žádný displej "
         "(plánovat bez okna umí trasor-cli).";
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(HoldWhileStarting);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  // Whatever Qt said on a start that worked (a missing font, say) is its user's to read.
  for (const HeldMessage& message : HeldMessages()) {
    const QByteArray text = message.text.toLocal8Bit();
    switch (message.type) {
      case QtDebugMsg:
        qDebug("%s", text.constData());
        break;
      case QtInfoMsg:
        qInfo("%s", text.constData());
        break;
      case QtWarningMsg:
        qWarning("%s", text.constData());
        break;
      default:
        qCritical("%s", text.constData());
        break;
    }
  }
  HeldMessages().clear();
  return application;
}

}  // namespace trasor
