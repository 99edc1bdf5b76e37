#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/RouteMapModel.h"

class QPainter;

namespace trasor {

struct RouteMapOptions {
  bool showShortest = true;  // draw the shortest route when the model has one
  bool showRoute = true;     // draw the planner's route (a printed list draws only its own walk)
  // One map shows one walk's stop numbers: the shortest route's while it is drawn and this is
  // set, the planner's route's otherwise.
  bool numberShortest = false;

  // For paper, in pixels of the target: the legend's font and the arrowheads no smaller.
  double minTextPx = 0;
  double minArrowPx = 0;
  // The stops' numbers are drawn (an overview leaves them to the pages that show the parts).
  bool numbers = true;
  // Shows this part of the map's bounds alone, and of the labels only those whose centre lies in
  // it (left and lower edges included), so that parts side by side draw each label once.
  std::optional<FloorRect> window = std::nullopt;
  // Parts outlined and named on the map (an overview of the pages that show them).
  std::vector<std::pair<FloorRect, std::string>> outlines = {};
};

// Whether the map numbers the shortest route's stops rather than the planner's route's.
bool NumbersShortest(const RouteMapModel& model, const RouteMapOptions& options);

// How the map fills a target rectangle: the floor scaled to fit above the legend's strip, z up and
// x to the right, the start at the lower left.
class RouteMapLayout {
 public:
  RouteMapLayout(const QRectF& target, const RouteMapModel& model, const RouteMapOptions& options);

  QPointF ToTarget(FloorPoint p) const;
  double PixelsPerMetre() const { return scale_; }
  QRectF Target() const { return target_; }
  QRectF LegendArea() const { return legend_; }
  double LegendFontPx() const { return legendFontPx_; }
  int LegendRows() const { return legendRows_; }
  // Whether a label centred here is drawn (see RouteMapOptions::window).
  bool ShowsLabelAt(FloorPoint centre) const;

 private:
  QRectF target_;
  QRectF legend_;
  FloorRect bounds_;
  bool windowed_ = false;
  double legendFontPx_ = 0;
  int legendRows_ = 0;
  double scale_ = 1;  // pixels per metre
  QPointF origin_;    // where (bounds.zMax, bounds.xMin) lands
};

// Paints the map into `target`: the floor, the walks, the stops and the legend.
void PaintRouteMap(QPainter& painter, const QRectF& target, const RouteMapModel& model,
                   const RouteMapOptions& options = {});

// The tooltip for a point of the target: the numbered stop, warning, end node or batch position
// whose mark lies nearest within reach; empty when there is none.
std::string ToolTipAt(const RouteMapModel& model, const RouteMapOptions& options,
                      const QRectF& target, QPointF at);

// A size in pixels `width` wide that gives the floor its own proportions above the legend.
QSize PreferredMapSize(const RouteMapModel& model, const RouteMapOptions& options, int width);

}  // namespace trasor
