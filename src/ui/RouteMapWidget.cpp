#include "ui/RouteMapWidget.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <utility>

#include "drawing/RouteMapFile.h"

namespace trasor {

RouteMapWidget::RouteMapWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MapaTrasy"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RouteMapWidget::ShowPlanner(const TPlanner& planner, const RouteMapSource& source) {
  SetModel(BuildRouteMapModel(planner, source));
}

void RouteMapWidget::SetModel(RouteMapModel model) {
  model_ = std::move(model);
  update();
}

void RouteMapWidget::SetShowShortest(bool show, bool numbered) {
  options_.showShortest = show;
  options_.numberShortest = numbered;
  update();
}

void RouteMapWidget::SaveTo(const QString& path) const {
  WriteRouteMap(path.toStdString(), model_, options_);
}

QString RouteMapWidget::ToolTipTextAt(QPoint at) const {
  return QString::fromStdString(ToolTipAt(model_, options_, QRectF(rect()), QPointF(at)));
}

QSize RouteMapWidget::sizeHint() const {
  return {900, 620};
}

QSize RouteMapWidget::minimumSizeHint() const {
  return {320, 220};
}

void RouteMapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintRouteMap(painter, QRectF(rect()), model_, options_);
}

bool RouteMapWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip)
    return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString text = ToolTipTextAt(help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  // Order numbers and pieces come from the workbook: shown as plain text, never as markup.
  QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), this);
  return true;
}

}  // namespace trasor
