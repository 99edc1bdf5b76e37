/*
 * Queues the import of a workbook named at launch on a zero-delay timer, which checks that the
 * window still exists before calling it.
 */
#include "ui/StartWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include "ui/mTrasor.h"

namespace trasor {

void OpenAtStart(TForm1& window, const LaunchOptions& options) {
  if (options.path.isEmpty())
    return;
  const QString path = QDir::toNativeSeparators(QFileInfo(options.path).absoluteFilePath());
  QPointer<TForm1> target(&window);
  QTimer::singleShot(0, &window, [target, path] {
    if (target)
      target->ImportFile(path);
  });
}

}  // namespace trasor
