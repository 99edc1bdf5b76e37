#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include "drawing/RouteMapModel.h"
#include "drawing/RouteMapPainter.h"
#include "planner/TPlanner.h"

namespace trasor {

// "Mapa trasy": the warehouse floor with the route, scaled to the widget. Hovering a stop shows
// its address and the orders and pieces at it. Before a route exists it shows the floor and the
// batch positions without a line, and its legend says so.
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

  // "Uložit mapu…": writes the map as PNG, SVG or PDF, as the file name's extension says.
  // Throws PictureError (a TrasorError) for another extension or a file that cannot be written.
  void SaveTo(const QString& path) const;

  // What hovering the point shows, as plain text; empty away from every stop.
  QString ToolTipTextAt(QPoint at) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  RouteMapModel model_;
  RouteMapOptions options_;
};

}  // namespace trasor
