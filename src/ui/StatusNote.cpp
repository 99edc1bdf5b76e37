#include "ui/StatusNote.h"

#include <QFontMetrics>
#include <QStringList>

namespace trasor {

StatusNote::StatusNote(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The width follows the status line, never the text: the text is fitted to the width.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setMinimumWidth(0);
  const QMargins margins = contentsMargins();
  setFixedHeight(kLines * fontMetrics().lineSpacing() + margins.top() + margins.bottom());
}

void StatusNote::SetNote(const QString& note) {
  note_ = note;
  setToolTip(note);
  ShowFitted();
}

void StatusNote::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  ShowFitted();
}

void StatusNote::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  ShowFitted();
}

void StatusNote::ShowFitted() {
  QStringList lines = note_.split(QLatin1Char('\n'));
  while (lines.size() > kLines)
    lines[kLines - 1] += QStringLiteral("; ") + lines.takeAt(kLines);
  // Until the status line is laid out on the screen there is no width to fit to.
  const int width = contentsRect().width();
  if (isVisible() && width > 0) {
    for (QString& line : lines)
      line = fontMetrics().elidedText(line, Qt::ElideRight, width);
  }
  setText(lines.join(QLatin1Char('\n')));
}

}  // namespace trasor
