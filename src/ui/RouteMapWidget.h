#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <optional>

#include "drawing/RouteMapModel.h"
#include "drawing/RouteMapPainter.h"
#include "planner/TPlanner.h"

namespace trasor {

// "Mapa trasy": the warehouse floor with the route, scaled to the widget. Hovering a stop shows
// its address and the orders and pieces at it. Before a route exists it shows the floor and the
// batch positions without a line, and its legend says so. The wheel and the buttons "+" and "−"
// zoom (the place under the cursor stays where it is), dragging pans, "Přizpůsobit" shows the
// whole map again.
class RouteMapWidget : public QWidget {
  Q_OBJECT

 public:
  explicit RouteMapWidget(QWidget* parent = nullptr);

  // Draws the planner's batch with the route its last route command laid out (none before one),
  // with what `source` adds: the workbook's name, the batch effort, the shortest route.
  void ShowPlanner(const TPlanner& planner, const RouteMapSource& source);
  void SetModel(RouteMapModel model);
  const RouteMapModel& Model() const { return model_; }

  // The shortest route, when the map has one, is drawn unless switched off; both walks are drawn
  // then, and the stops carry the numbers of the shortest route when `numbered` (the one the
  // picker list follows), else the planner's route's.
  void SetShowShortest(bool show, bool numbered = false);
  bool ShowsShortest() const { return options_.showShortest; }
  const RouteMapOptions& Options() const { return options_; }

  // "Uložit mapu…": writes the map as PNG, SVG or PDF, as the file name's extension says.
  // Throws PictureError (a TrasorError) for another extension or a file that cannot be written.
  void SaveTo(const QString& path) const;

  // What hovering the point shows, as plain text; empty away from every stop.
  QString ToolTipTextAt(QPoint at) const;

  // Where the whole map lies in the widget at the present zoom and pan.
  QRectF MapTarget() const;
  double Zoom() const { return zoom_; }
  // Zooms by `factor` keeping the widget point `at` over the same place of the floor.
  void ZoomAt(QPointF at, double factor);
  void FitToWidget();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void KeepMapInView();
  void PlaceButtons();

  RouteMapModel model_;
  RouteMapOptions options_;
  double zoom_ = 1;  // 1: the whole map fills the widget
  QPointF offset_;   // of the map's target from the widget's top left, pixels
  std::optional<QPointF> dragFrom_;
  QToolButton* zoomIn_ = nullptr;
  QToolButton* zoomOut_ = nullptr;
  QToolButton* fit_ = nullptr;
};

}  // namespace trasor
