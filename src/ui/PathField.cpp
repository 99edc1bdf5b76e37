/*
 * Paints a line edit whose text is shortened in the middle when it is too wide and the field has
 * no focus. Painting and tooltip both rest on one width test against the area the style leaves for
 * text. The stored text is never changed, so callers of text() get it whole.
 */
#include "ui/PathField.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace trasor {
namespace {

constexpr int kInnerMargin = 2;  // pixels QLineEdit keeps between its frame and its text

}  // namespace

PathField::PathField(const QString& text, const QString& hint, QWidget* parent)
    : QLineEdit(text, parent) {
  setToolTip(hint);
}

// Takes the style's contents area, less the text margins and the inner margin on both sides: 200
// pixels without text margins leave 196.
QRect PathField::TextRect() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  QRect rect = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  rect = rect.marginsRemoved(textMargins());
  return rect.adjusted(kInnerMargin, 0, -kInnerMargin, 0);
}

bool PathField::Fits() const {
  return fontMetrics().horizontalAdvance(text()) <= TextRect().width();
}

bool PathField::IsElided() const {
  return !hasFocus() && !Fits();
}

QString PathField::ToolTipText() const {
  return Fits() ? toolTip() : toolTip() + QLatin1Char('\n') + text();
}

// Focus plays no part here, so a long text is in the tooltip even during editing.
bool PathField::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !Fits()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToolTipText(), this);
    return true;
  }
  return QLineEdit::event(event);
}

QString PathField::DisplayedText() const {
  if (!IsElided())
    return text();
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextRect().width());
}

void PathField::paintEvent(QPaintEvent* event) {
  if (!IsElided()) {
    QLineEdit::paintEvent(event);
    return;
  }
  // QLineEdit would draw the full text, so the panel and the shortened text are drawn by hand.
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
  painter.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter, DisplayedText());
}

void PathField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Gaining focus can switch between shortened and whole text, so the entire field needs
  // repainting.
  update();
}

void PathField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  update();
}

}  // namespace trasor
