/*
 * Pairs each cursor pushed on Qt's application-wide override stack with one pop; shown_ makes
 * repeated calls harmless.
 */
#include "ui/BusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace trasor {

void BusyCursor::Show() {
  if (shown_)
    return;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  shown_ = true;
}

void BusyCursor::Restore() {
  if (!shown_)
    return;
  QApplication::restoreOverrideCursor();
  shown_ = false;
}

}  // namespace trasor
