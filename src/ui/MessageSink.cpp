/*
 * Delivers a message either as a modal box or as a line on the error stream, behind one interface.
 */
#include "ui/MessageSink.h"

#include <QMessageBox>
#include <cstdio>

namespace trasor {

void MessageBoxSink::Show(MessageKind kind, const QString& text, const QString& detail) {
  const auto icon = kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information;
  QMessageBox box(icon, QString::fromUtf8(kMessageCaption), text, QMessageBox::Ok, parent_);
  if (!detail.isEmpty())
    box.setDetailedText(detail);
  // Blocks until the user closes the box, so the caller continues only afterwards.
  box.exec();
}

void StreamMessageSink::Show(MessageKind kind, const QString& text, const QString& detail) {
  // An error "A" with detail "B" prints as "chyba: A (B)".
  QString line = kind == MessageKind::Error ? QStringLiteral("chyba: ") + text : text;
  if (!detail.isEmpty())
    line += QStringLiteral(" (") + detail + QLatin1Char(')');
  std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

}  // namespace trasor
