/*
 * Paints one design through a scaled painter, once for each icon size, so every pixmap is drawn at
 * its own resolution.
 */
#include "ui/AppIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace trasor {
namespace {

// Paints the 64 x 64 design of share/trasor.svg at `size` pixels.
QPixmap IconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Everything below is in 64-unit coordinates; at size 16 the factor is 0.25, so the 2-unit
  // border comes out half a pixel wide.
  painter.scale(size / 64.0, size / 64.0);

  painter.setPen(QPen(QColor(0x4a, 0x6a, 0x4a), 2));
  painter.setBrush(QColor(192, 220, 192));
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x6b, 0x7f, 0x6b));
  // The racks leave gaps at x 16 to 24 and 40 to 48, whose middles, 20 and 44, carry the route's
  // vertical legs.
  for (const qreal x : {10.0, 24.0, 34.0, 48.0})
    painter.drawRect(QRectF(x, 12, 6, 36));

  const QColor route(0xc0, 0x39, 0x2b);
  QPen routePen(route, 3);
  routePen.setJoinStyle(Qt::RoundJoin);
  routePen.setCapStyle(Qt::RoundCap);
  painter.setPen(routePen);
  painter.setBrush(Qt::NoBrush);
  const QPolygonF walk({{8, 54}, {20, 54}, {20, 10}, {44, 10}, {44, 54}, {58, 54}});
  painter.drawPolyline(walk);
  painter.setPen(Qt::NoPen);
  painter.setBrush(route);
  painter.drawEllipse(QPointF(8, 54), 3.5, 3.5);
  return pixmap;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addPixmap(IconPixmap(size));
  return icon;
}

}  // namespace trasor
