/*
 * Shows a message either in a box that waits for the user or as a line on the error stream, so the
 * caller need not know which sink it has.
 */
#include "ui/MessageSink.h"

#include <QMessageBox>
#include <QTextEdit>
#include <cstdio>

namespace trasor {
namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error:
      return QMessageBox::Critical;
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Message:
      break;
  }
  return QMessageBox::Information;
}

// Qt's detail pane is a few lines high; a batch check of a dozen rows then needs scrolling.
void GiveDetailRoom(QMessageBox& box) {
  // The box creates this pane in setDetailedText, so the search finds it only after that call.
  auto* pane = box.findChild<QTextEdit*>();
  if (pane == nullptr)
    return;
  const int frame =
      pane->frameWidth() * 2 + static_cast<int>(pane->document()->documentMargin()) * 2;
  pane->setMinimumHeight(pane->fontMetrics().lineSpacing() * kDetailLines + frame);
}

}  // namespace

void MessageBoxSink::Show(MessageKind kind, const QString& text, const QString& detail) {
  QMessageBox box(IconOf(kind), QString::fromUtf8(kMessageCaption), text, QMessageBox::Ok, parent_);
  if (!detail.isEmpty()) {
    box.setDetailedText(detail);
    GiveDetailRoom(box);
  }
  // Blocks until the box is closed, which lets it live on the stack.
  box.exec();
}

void StreamMessageSink::Show(MessageKind kind, const QString& text, const QString& detail) {
  // Only errors get the prefix: text "x" with detail "y" prints "chyba: x (y)".
  QString line = kind == MessageKind::Error ? QStringLiteral("chyba: ") + text : text;
  if (!detail.isEmpty())
    line += QStringLiteral(" (") + detail + QLatin1Char(')');
  std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

}  // namespace trasor
