/*
 * Shows a route map that can be zoomed, panned and hovered over. The view is just zoom_ and
 * offset_: MapTarget turns them into the rectangle that both painting and tooltip lookup use, so a
 * tooltip matches what is drawn under the cursor. Wheel and buttons go through ZoomAt and dragging
 * moves offset_ directly; each then calls KeepMapInView before a repaint is requested. The model
 * and the options are kept apart from the view, so replacing either leaves zoom and pan as they
 * are.
 */
#include "ui/RouteMapWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing/RouteMapFile.h"

namespace trasor {

namespace {

constexpr double kZoomStep = 1.25;  // one notch of the wheel, one press of "+"
constexpr double kMaxZoom = 40;

}  // namespace

RouteMapWidget::RouteMapWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MapaTrasy"));
  setMouseTracking(true);
  // paintEvent fills the whole widget itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  const auto button = [this](const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromUtf8(name));
    b->setText(text);
    b->setToolTip(tip);
    // Clicking a button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  zoomIn_ = button("PriblizitMapu", QStringLiteral("+"), QString::fromUtf8("Přiblížit"));
  zoomOut_ = button("OddalitMapu", QString::fromUtf8("−"), QString::fromUtf8("Oddálit"));
  fit_ = button("PrizpusobitMapu", QString::fromUtf8("Přizpůsobit"),
                QString::fromUtf8("Celá mapa v okně"));
  connect(zoomIn_, &QToolButton::clicked, this,
          [this] { ZoomAt(QRectF(rect()).center(), kZoomStep); });
  connect(zoomOut_, &QToolButton::clicked, this,
          [this] { ZoomAt(QRectF(rect()).center(), 1 / kZoomStep); });
  connect(fit_, &QToolButton::clicked, this, &RouteMapWidget::FitToWidget);
  // Hidden until SetModel brings a map with rack rows.
  for (QToolButton* b : {zoomIn_, zoomOut_, fit_})
    b->hide();
  PlaceButtons();
}

QRectF RouteMapWidget::MapTarget() const {
  return {offset_, QSizeF(width() * zoom_, height() * zoom_)};
}

// The offset is scaled about `at`: from zoom 1 and offset 0, factor 1.25 at x = 100 gives offset
// 100 - 100 * 1.25 = -25, and the map point that was at 100 is drawn at -25 + 125 = 100 again. The
// ratio uses the clamped zoom, so at either limit the map does not move. Near an edge
// KeepMapInView may still shift the point.
void RouteMapWidget::ZoomAt(QPointF at, double factor) {
  const double zoom = std::clamp(zoom_ * factor, 1.0, kMaxZoom);
  offset_ = at - (at - offset_) * (zoom / zoom_);
  zoom_ = zoom;
  KeepMapInView();
  update();
}

void RouteMapWidget::FitToWidget() {
  zoom_ = 1;
  offset_ = QPointF();
  update();
}

// The map always covers the widget: no pan beyond its edges.
void RouteMapWidget::KeepMapInView() {
  // A widget 400 wide at zoom 2 has a map 800 wide, so x may run from -400 to 0. At zoom 1 both
  // bounds are 0, which takes the map back to the corner.
  offset_.setX(std::clamp(offset_.x(), width() - width() * zoom_, 0.0));
  offset_.setY(std::clamp(offset_.y(), height() - height() * zoom_, 0.0));
}

// Works from the right edge leftwards, so the buttons read "+", "−" and fit from left to right,
// with 4 pixels between them.
void RouteMapWidget::PlaceButtons() {
  int x = width() - 6;
  for (QToolButton* b : {fit_, zoomOut_, zoomIn_}) {
    const QSize size = b->sizeHint();
    x -= size.width();
    b->setGeometry(x, 6, size.width(), size.height());
    x -= 4;
  }
}

void RouteMapWidget::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 units for an ordinary wheel notch. Finer devices send parts of it, which the
  // power below turns into a matching part of a step: 60 units zoom by the square root of 1.25,
  // and -120 by 1 / 1.25 = 0.8.
  const double notches = event->angleDelta().y() / 120.0;
  // A purely sideways scroll is left to the parent widget.
  if (notches == 0) {
    event->ignore();
    return;
  }
  ZoomAt(event->position(), std::pow(kZoomStep, notches));
  event->accept();
}

void RouteMapWidget::mousePressEvent(QMouseEvent* event) {
  // At zoom 1 the map just fills the widget, so there is nowhere to pan and no drag starts.
  if (event->button() == Qt::LeftButton && zoom_ > 1) {
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
  }
  QWidget::mousePressEvent(event);
}

void RouteMapWidget::mouseMoveEvent(QMouseEvent* event) {
  if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
    offset_ += event->position() - *dragFrom_;
    // The start moves with the cursor even when the map is held at an edge, so dragging back moves
    // the map at once.
    dragFrom_ = event->position();
    KeepMapInView();
    update();
  }
  QWidget::mouseMoveEvent(event);
}

void RouteMapWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (dragFrom_ && event->button() == Qt::LeftButton) {
    dragFrom_.reset();
    unsetCursor();
  }
  QWidget::mouseReleaseEvent(event);
}

void RouteMapWidget::resizeEvent(QResizeEvent* event) {
  // The offset is in pixels and does not scale with the widget, so a new size can put it out of
  // range.
  KeepMapInView();
  PlaceButtons();
  QWidget::resizeEvent(event);
}

void RouteMapWidget::ShowPlanner(const TPlanner& planner, const RouteMapSource& source) {
  SetModel(BuildRouteMapModel(planner, source));
}

void RouteMapWidget::SetModel(RouteMapModel model) {
  model_ = std::move(model);
  // Without a floor there is nothing to zoom.
  for (QToolButton* b : {zoomIn_, zoomOut_, fit_})
    b->setVisible(!model_.rackRows.empty());
  update();
}

void RouteMapWidget::SetShowShortest(bool show, bool numbered) {
  options_.showShortest = show;
  options_.numberShortest = numbered;
  update();
}

void RouteMapWidget::SaveTo(const QString& path) const {
  // Zoom and pan are not passed on, so the file does not depend on the present view.
  WriteRouteMap(path.toStdString(), model_, options_);
}

QString RouteMapWidget::ToolTipTextAt(QPoint at) const {
  return QString::fromStdString(ToolTipAt(model_, options_, MapTarget(), QPointF(at)));
}

QSize RouteMapWidget::sizeHint() const {
  return {900, 620};
}

QSize RouteMapWidget::minimumSizeHint() const {
  return {320, 220};
}

void RouteMapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setClipRect(rect());
  PaintRouteMap(painter, MapTarget(), model_, options_);
}

bool RouteMapWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip)
    return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString text = ToolTipTextAt(help->pos());
  if (text.isEmpty()) {
    // Takes down a tip still shown from a stop the cursor has left.
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  // Order numbers and pieces come from the workbook: shown as plain text, never as markup.
  QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), this);
  return true;
}

}  // namespace trasor
