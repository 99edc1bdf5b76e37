#pragma once

#include <QStringList>
#include <memory>

class QApplication;

namespace trasor {

// Whether the window has somewhere to appear: a platform chosen in QT_QPA_PLATFORM or with Qt's
// own -platform option among `arguments`, or an X11 or Wayland display in the environment.
bool HasDisplay(const QStringList& arguments = {});

// The screenshot mode draws into an image: without a display it takes Qt's offscreen platform,
// as trasor-cli does for its pictures. A platform the user chose stays.
void UseOffscreenWithoutDisplay();

// The sentence trasor ends with when it has no display to open the window on.
const char* NoDisplaySentence();

// Makes the application object. Where Qt cannot start its platform (a display named in DISPLAY
// that does not answer), trasor ends with NoDisplaySentence and exit status 1 instead of Qt's
// abort; Qt's messages about the failed platform are kept back then. Any other message of Qt's
// made meanwhile is passed on once the application stands.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

}  // namespace trasor
