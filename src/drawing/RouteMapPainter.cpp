/*
 * Paints a finished route map into a rectangle and finds the tooltip text under a point of it.
 * Both jobs build the same layout from target, model and options, which keeps a legend strip at
 * the bottom and fits the floor above it, x running right and z running up; a hit test agrees with
 * the picture when it gets the arguments the picture was painted with. Painting goes from back to
 * front: floor, shortest route, planned route, loose positions, warnings, start, then outlines and
 * legend. One predicate decides which walk carries the numbers, and the painter, the legend and
 * the tooltips all follow it. The model is read and never changed.
 */
#include "drawing/RouteMapPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace trasor {

namespace {

// Colours of the map.
const QColor kPaper(255, 255, 255);
const QColor kAisleFill(243, 246, 249);
const QColor kWalkingLine(200, 210, 222);
const QColor kRackFill(222, 229, 237);
const QColor kRackEdge(150, 165, 181);
const QColor kOffMapFill(246, 246, 246);
// Also colours the labels of racks off the map, so that text and dashed edge match.
const QColor kOffMapEdge(170, 170, 170);
const QColor kRackText(88, 102, 117);
const QColor kAisleText(52, 73, 94);
// The legend's route symbol uses this pair too, so its key keeps matching the line.
const QColor kRouteFrom(21, 101, 192);  // the route's colour at the start ...
const QColor kRouteTo(198, 40, 40);     // ... and at its end
const QColor kNumberText(13, 42, 74);
const QColor kLeader(127, 140, 153);
const QColor kEndMark(69, 90, 100);
const QColor kPosition(84, 110, 122);
// Partly transparent (alpha 120), so that the floor shows through the broad band.
const QColor kShortest(46, 160, 67, 120);
const QColor kShortestText(27, 94, 32);
const QColor kWarningFill(255, 179, 0);
const QColor kWarningEdge(120, 60, 0);
const QColor kWarningText(150, 55, 0);
const QColor kStart(27, 27, 27);
const QColor kLegendText(33, 33, 33);

// Colour changes at vertices alone: a segment longer than one step keeps a single colour.
constexpr int kGradientSteps = 48;           // colour runs along a walk's line
constexpr double kLegendLineSpacing = 1.45;  // legend rows per font height

// Each symbol needs its case in DrawKeySymbol; one without a case would leave its key cell blank.
enum class KeySymbol { Route, Shortest, Stop, EndNode, Position, Warning, Start, OffMap };

// `text` points to a UTF-8 string literal and is not owned.
struct KeyEntry {
  KeySymbol symbol;
  const char* text;
};

// Lists a key row for what the options let the map show; the start and the off-map rack are listed
// in every case. The layout counts these rows before DrawLegend paints them, so the result must
// depend on nothing but the two arguments. A computed route beside an unnumbered shortest one,
// without warnings, gives six rows: route, stop, end node, shortest, start, off-map rack.
std::vector<KeyEntry> KeyEntries(const RouteMapModel& model, const RouteMapOptions& options) {
  std::vector<KeyEntry> entries;
  const bool numbersShortest = NumbersShortest(model, options);
  if (model.routeComputed && options.showRoute) {
    entries.push_back({KeySymbol::Route, "Trasa od startu (modrá) ke konci (červená)"});
    // When the shortest route carries the numbers, its own entry below says so and this one would
    // mislead.
    if (!numbersShortest)
      entries.push_back({KeySymbol::Stop, "Zastávka s pořadovým číslem"});
    entries.push_back({KeySymbol::EndNode, "Koncový uzel uličky"});
  } else if (!model.routeComputed) {
    entries.push_back({KeySymbol::Position, "Pozice dávky"});
  }
  if (model.shortest && options.showShortest)
    entries.push_back({KeySymbol::Shortest, numbersShortest
                                                ? "Nejkratší trasa, zastávky s pořadovým číslem"
                                                : "Nejkratší trasa"});
  if (!model.warnings.empty())
    entries.push_back({KeySymbol::Warning, "Pozice mimo trasu"});
  entries.push_back({KeySymbol::Start, "Start 08-07-01c"});
  entries.push_back({KeySymbol::OffMap, "Regál mimo mapu (umístěn podle sousedů)"});
  return entries;
}

// Works on a copy of the model's facts, adapted to the walk that carries the numbers. Like
// KeyEntries it is called for counting and again for drawing, and must give the same rows both
// times.
std::vector<std::string> LegendFacts(const RouteMapModel& model, const RouteMapOptions& options) {
  std::vector<std::string> facts = model.legend;
  // The model counts the planned route's numbers left out; a map that numbers the shortest route
  // counts that route's instead.
  if (NumbersShortest(model, options)) {
    // The facts are plain texts, so the planned route's count is recognised by this beginning; a
    // fact worded differently would stay in the legend beside the new one.
    constexpr std::string_view kLeftOut = "Zastávky bez čísla (příliš hustě): ";
    std::erase_if(facts, [&](const std::string& fact) { return fact.starts_with(kLeftOut); });
    if (model.shortest->numbersLeftOut > 0) {
      // Index 4 lies behind workbook, length, effort and positions, ahead of the notes. A shorter
      // list is appended to: with 3 facts min(4, 3) gives 3, the end.
      facts.insert(facts.begin() + std::min<std::ptrdiff_t>(4, std::ssize(facts)),
                   std::string(kLeftOut) + std::to_string(model.shortest->numbersLeftOut));
    }
  }
  // Inserted last at the same index, so it pushes a left-out count just placed at 4 down to 5 and
  // stands before it.
  if (model.shortest && options.showShortest && !model.shortestLegend.empty())
    facts.insert(facts.begin() + std::min<std::ptrdiff_t>(4, std::ssize(facts)),
                 model.shortestLegend);
  return facts;
}

// Facts and key stand side by side, so the longer column sets the height.
int LegendRowsOf(const RouteMapModel& model, const RouteMapOptions& options) {
  return static_cast<int>(
      std::max(LegendFacts(model, options).size(), KeyEntries(model, options).size()));
}

// The tighter side decides: 1900 x 1000 px gives min(20, 25) = 20 px. The caller's minimum is
// applied after the clamp, so it may lift the font above 64 px.
double LegendFontFor(const QRectF& target, const RouteMapOptions& options) {
  return std::max(std::clamp(std::min(target.width() / 95.0, target.height() / 40.0), 6.0, 64.0),
                  options.minTextPx);
}

// Linear in each channel, alpha included; `t` outside 0 to 1 gives the nearer end colour.
QColor Mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                          static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QFont MapFont(double pixelSize, bool bold) {
  QFont font;
  // The system's fonts; DejaVu Sans (which every Debian desktop has) carries the Czech letters.
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                    QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  // Qt wants a whole pixel size above zero: 0.3 px would round to 0 and is raised to 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setBold(bold);
  return font;
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// The label's box in target pixels, scaled from its metres about its centre.
QRectF LabelBox(const RouteMapLayout& layout, const MapLabel& label) {
  const double s = layout.PixelsPerMetre();
  const QPointF centre = layout.ToTarget(label.centre);
  const QSizeF size(label.widthM * s, label.heightM * s);
  return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

// Draws leader, badge and text in that order, so that the badge covers the leader's end and the
// text lies on both. A transparent badge means none.
void DrawLabel(QPainter& painter, const RouteMapLayout& layout, const MapLabel& label,
               const QColor& colour, bool bold, const QColor& badge = Qt::transparent) {
  // A label is drawn or skipped as a whole by its centre, leader included, even if its box reaches
  // over the window's edge.
  if (!layout.ShowsLabelAt(label.centre))
    return;
  const QRectF box = LabelBox(layout, label);
  if (label.aside) {
    const QPointF place = layout.ToTarget(label.place);
    // The leader ends at the box point closest to the place: for a box of x 10 to 30, y 5 to 15
    // and a place at (40, 8) that is (30, 8). A place inside the box clamps to itself and leaves
    // no visible line to speak of.
    const QPointF nearest(std::clamp(place.x(), box.left(), box.right()),
                          std::clamp(place.y(), box.top(), box.bottom()));
    painter.setPen(QPen(kLeader, std::max(0.6, 0.05 * layout.PixelsPerMetre())));
    painter.drawLine(place, nearest);
  }
  if (badge.alpha() > 0) {
    const double round = box.height() * 0.3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(badge);
    painter.drawRoundedRect(box, round, round);
  }
  painter.setPen(colour);
  painter.setFont(MapFont(label.heightM * layout.PixelsPerMetre(), bold));
  // Wide enough that no font of the system breaks the line; the box is only where it centres.
  const QRectF room = box.adjusted(-box.width(), 0, box.width(), 0);
  painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, Text(label.text));
}

// z grows upward while target y grows downward, so the top left corner comes from zMax; with zMin
// there the rectangle would have a negative height.
QRectF TargetRect(const RouteMapLayout& layout, const FloorRect& r) {
  return QRectF(layout.ToTarget({r.zMax, r.xMin}), layout.ToTarget({r.zMin, r.xMax}));
}

// All areas and lines come before all labels, so that no neighbouring rack or aisle painted later
// covers a text.
void DrawFloor(QPainter& painter, const RouteMapLayout& layout, const RouteMapModel& model) {
  const double s = layout.PixelsPerMetre();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAisleFill);
  for (const MapAisle& aisle : model.aisles)
    painter.drawRect(TargetRect(layout, aisle.outline.outline));
  // The lower bound keeps the line visible when 8 cm shrink below half a pixel; the rack edges
  // below do the same.
  QPen walking(kWalkingLine, std::max(0.5, 0.08 * s), Qt::DashLine);
  painter.setPen(walking);
  for (const MapAisle& aisle : model.aisles) {
    const AisleOutline& a = aisle.outline;
    painter.drawLine(layout.ToTarget({a.walkingZ, a.outline.xMin}),
                     layout.ToTarget({a.walkingZ, a.outline.xMax}));
  }
  for (const MapRackRow& rack : model.rackRows) {
    const bool inMap = rack.outline.inMap;
    painter.setBrush(inMap ? kRackFill : kOffMapFill);
    painter.setPen(QPen(inMap ? kRackEdge : kOffMapEdge, std::max(0.5, 0.06 * s),
                        inMap ? Qt::SolidLine : Qt::DashLine));
    painter.drawRect(TargetRect(layout, rack.outline.outline));
  }
  for (const MapRackRow& rack : model.rackRows) {
    for (const MapLabel& label : rack.labels)
      DrawLabel(painter, layout, label, rack.outline.inMap ? kRackText : kOffMapEdge, false);
  }
  for (const MapAisle& aisle : model.aisles)
    DrawLabel(painter, layout, aisle.label, kAisleText, true);
}

// Metres from the start of the line to each of its vertices.
std::vector<double> DistancesAlong(const std::vector<FloorPoint>& line) {
  // The first vertex stays at 0, and an empty line gives an empty vector.
  std::vector<double> along(line.size(), 0);
  for (std::size_t i = 1; i < line.size(); ++i)
    along[i] = along[i - 1] + std::hypot(line[i].z - line[i - 1].z, line[i].x - line[i - 1].x);
  return along;
}

// How far along the walk a vertex lies, 0 to 1. An empty line or one without length gives 0
// instead of a division by zero, and a vertex past the end counts as the last.
double Fraction(const std::vector<double>& along, std::size_t vertex) {
  if (along.empty() || along.back() <= 0)
    return 0;
  return along[std::min(vertex, along.size() - 1)] / along.back();
}

// The line in runs of one colour each, the colour going from `from` to `to` along it.
void DrawGradientLine(QPainter& painter, const RouteMapLayout& layout,
                      const std::vector<FloorPoint>& line, const std::vector<double>& along,
                      double widthPx, const QColor& from, const QColor& to) {
  if (line.size() < 2)
    return;
  std::size_t first = 0;
  while (first + 1 < line.size()) {
    // The vertex a run starts at fixes its colour step: fraction 0.5 gives step 24.
    const int step = static_cast<int>(Fraction(along, first) * kGradientSteps);
    std::size_t last = first + 1;
    // The run goes on to the first vertex of another step and includes it, so that the next run
    // starts there without a gap. Fractions 0, 0.01 and 0.05 have steps 0, 0 and 2, and all three
    // vertices form one run.
    while (last + 1 < line.size() &&
           static_cast<int>(Fraction(along, last) * kGradientSteps) == step)
      ++last;
    QPolygonF run;
    for (std::size_t i = first; i <= last; ++i)
      run << layout.ToTarget(line[i]);
    // The middle of the step, 24.5 / 48 for step 24. A start vertex already at fraction 1, as
    // repeated end points give, yields a value above 1, which Mix clamps.
    const double t = (static_cast<double>(step) + 0.5) / kGradientSteps;
    painter.setPen(QPen(Mix(from, to, t), widthPx, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(run);
    // `last` is at least one past `first`, so the loop ends; starting at last + 1 would drop a
    // segment.
    first = last;
  }
}

// White chevrons on the line, pointing the way the walk goes.
void DrawArrows(QPainter& painter, const RouteMapLayout& layout,
                const std::vector<FloorPoint>& line, const std::vector<double>& along,
                double widthPx, double minSizePx) {
  // The size test comes first, since `along` must not be empty when its last element is read.
  if (line.size() < 2 || along.back() <= 0)
    return;
  const double size = std::max(widthPx * 0.9, minSizePx);
  // Arrowheads larger than the line stand further apart, so that they do not crowd it.
  const double spacingM =
      std::max(std::clamp(along.back() / 45.0, 6.0, 30.0), 4 * size / layout.PixelsPerMetre());
  // On paper a chevron is larger than the line: drawn dark on a white casing so that it shows.
  const bool large = size > widthPx * 1.2;
  const QPen casing(kPaper, std::max(0.8, size * 0.3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QPen chevron(large ? kNumberText : kPaper,
                     std::max(0.8, large ? size * 0.14 : widthPx * 0.28), Qt::SolidLine,
                     Qt::RoundCap, Qt::RoundJoin);
  painter.setBrush(Qt::NoBrush);
  // The first chevron stands half a spacing in: 900 m give 900 / 45 = 20 m, so 10, 30, 50 m,
  // unless large arrowheads ask for more.
  double next = spacingM / 2;
  for (std::size_t i = 1; i < line.size(); ++i) {
    // Repeated points make a segment of length 0, which has no direction and would divide by zero.
    const double length = along[i] - along[i - 1];
    // `next` carries over between segments, so the spacing runs round corners: a long segment may
    // hold several chevrons and a short one none.
    while (length > 0 && next <= along[i]) {
      const double t = (next - along[i - 1]) / length;
      const QPointF a = layout.ToTarget(line[i - 1]);
      const QPointF b = layout.ToTarget(line[i]);
      const QPointF at = a + (b - a) * t;
      // Taken between target points, after z is turned over, so that the chevron points correctly
      // on the picture.
      const QPointF direction = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
      const QPointF normal(-direction.y(), direction.x());
      const QPointF tip = at + direction * (size * 0.5);
      const QPointF back = at - direction * (size * 0.5);
      // Three points drawn as an open polyline: arm, tip, arm, with no line across the back.
      const QPolygonF head{back + normal * (size * 0.6), tip, back - normal * (size * 0.6)};
      // The casing is wider and goes first, leaving a white rim round the dark chevron.
      if (large) {
        painter.setPen(casing);
        painter.drawPolyline(head);
      }
      painter.setPen(chevron);
      painter.drawPolyline(head);
      next += spacingM;
    }
  }
}

// The edge is centred on the circle, so half its width reaches beyond `radius`.
void DrawDot(QPainter& painter, QPointF at, double radius, const QColor& fill, const QColor& edge,
             double edgeWidth) {
  painter.setPen(QPen(edge, edgeWidth));
  painter.setBrush(fill);
  painter.drawEllipse(at, radius, radius);
}

void DrawSquare(QPainter& painter, QPointF at, double half, const QColor& fill) {
  painter.setPen(QPen(kPaper, std::max(0.4, half * 0.3)));
  painter.setBrush(fill);
  painter.drawRect(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half));
}

void DrawDiamond(QPainter& painter, QPointF at, double half) {
  painter.setPen(QPen(kWarningEdge, std::max(0.6, half * 0.22)));
  painter.setBrush(kWarningFill);
  painter.drawPolygon(QPolygonF{at + QPointF(0, -half), at + QPointF(half, 0),
                                at + QPointF(0, half), at + QPointF(-half, 0)});
}

void DrawStartMark(QPainter& painter, QPointF at, double size) {
  painter.setPen(QPen(kPaper, std::max(0.6, size * 0.12)));
  painter.setBrush(kStart);
  painter.drawPolygon(QPolygonF{at + QPointF(0, -size), at + QPointF(size * 0.9, size * 0.6),
                                at + QPointF(-size * 0.9, size * 0.6)});
}

// 0.3 m on the floor within pixel limits: 20 px per metre give 6 px, while 2 would give 0.6 and is
// raised to 1.5.
double LineWidthPx(const RouteMapLayout& layout) {
  return std::clamp(0.3 * layout.PixelsPerMetre(), 1.5, 16.0);
}

// `model.shortest` must hold a walk; the caller checks it. The band is drawn 2.3 times the route's
// width so that it shows on both sides of a planned route painted over it: at 6 px it is 13.8 px
// wide, against 9 px for the route with its casing.
void DrawShortest(QPainter& painter, const RouteMapLayout& layout, const RouteMapModel& model,
                  double minArrowPx) {
  const MapWalk& walk = *model.shortest;
  const double width = LineWidthPx(layout) * 2.3;
  QPolygonF line;
  for (const FloorPoint& p : walk.line)
    line << layout.ToTarget(p);
  // One polyline rather than separate segments, whose overlapping round ends would darken the
  // translucent colour at each joint.
  painter.setPen(QPen(kShortest, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(line);
  if (minArrowPx > 0)  // on paper, where the shortest route may be the only walk drawn
    DrawArrows(painter, layout, walk.line, DistancesAlong(walk.line), width, minArrowPx);
  // Under the planned route's stops, which lie at the same places.
  const double r = model.stopRadiusM * layout.PixelsPerMetre();
  for (const MapStop& stop : walk.stops)
    DrawDot(painter, layout.ToTarget(stop.point), r, kShortestText, kPaper, std::max(0.5, r * 0.3));
}

// Kept apart from DrawShortest because the planned route is painted between the two and would
// otherwise cover the badges. `model.shortest` must hold a walk.
void DrawShortestNumbers(QPainter& painter, const RouteMapLayout& layout,
                         const RouteMapModel& model) {
  for (const MapStop& stop : model.shortest->stops) {
    if (stop.label)
      DrawLabel(painter, layout, *stop.label, kPaper, true, kShortestText);
  }
}

// Goes from casing through coloured line, arrows, marks and stops to numbers, each over the one
// before. `numbered` is false when another walk has the numbers or they are switched off.
void DrawRoute(QPainter& painter, const RouteMapLayout& layout, const RouteMapModel& model,
               bool numbered, double minArrowPx) {
  const MapWalk& walk = model.route;
  const std::vector<double> along = DistancesAlong(walk.line);
  const double width = LineWidthPx(layout);
  QPolygonF casing;
  for (const FloorPoint& p : walk.line)
    casing << layout.ToTarget(p);
  painter.setBrush(Qt::NoBrush);
  // The white casing parts the route from whatever lies beneath: a 6 px line gets 9 px, 1.5 px
  // showing on each side.
  painter.setPen(
      QPen(kPaper, width + std::max(1.0, width * 0.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(casing);
  DrawGradientLine(painter, layout, walk.line, along, width, kRouteFrom, kRouteTo);
  DrawArrows(painter, layout, walk.line, along, width, minArrowPx);

  const double r = model.stopRadiusM * layout.PixelsPerMetre();
  for (const MapStop& mark : walk.marks)
    DrawSquare(painter, layout.ToTarget(mark.point), r * 0.75, kEndMark);
  for (const MapStop& stop : walk.stops) {
    // The stop takes the gradient's colour at its own vertex, so `stop.vertex` has to index this
    // walk's line.
    const QColor colour = Mix(kRouteFrom, kRouteTo, Fraction(along, stop.vertex));
    DrawDot(painter, layout.ToTarget(stop.point), r, colour, kPaper, std::max(0.5, r * 0.3));
  }
  if (!numbered)
    return;
  // A second pass, so that the dot of a later stop cannot cover an earlier number.
  for (const MapStop& stop : walk.stops) {
    if (stop.label)
      DrawLabel(painter, layout, *stop.label, kNumberText, true);
  }
}

void DrawWarnings(QPainter& painter, const RouteMapLayout& layout, const RouteMapModel& model) {
  // The 0.4 m minimum keeps warnings noticeable in dense batches: a stop radius of 0.2 m still
  // gives a half diagonal of 0.6 m.
  const double half = std::max(model.stopRadiusM, 0.4) * 1.5 * layout.PixelsPerMetre();
  for (const MapWarning& warning : model.warnings) {
    // A position with no place on the floor has nothing to draw here.
    if (warning.point)
      DrawDiamond(painter, layout.ToTarget(*warning.point), half);
  }
  for (const MapWarning& warning : model.warnings) {
    if (warning.label)
      DrawLabel(painter, layout, *warning.label, kWarningText, true);
  }
}

void DrawOutlines(QPainter& painter, const RouteMapLayout& layout, const RouteMapOptions& options) {
  // Somewhat larger than the legend's text, and not below the smallest size the caller allows.
  const double font = std::max(layout.LegendFontPx() * 1.3, options.minTextPx);
  for (const auto& [rect, name] : options.outlines) {
    const QRectF box = TargetRect(layout, rect);
    painter.setPen(QPen(kLegendText, std::max(1.0, font * 0.12), Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.setFont(MapFont(font, true));
    painter.setPen(kLegendText);
    painter.drawText(box.adjusted(font * 0.3, font * 0.1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     Text(name));
  }
}

// Sizes derive from the cell's height, so the symbols grow with the legend's font and not with the
// map's scale.
void DrawKeySymbol(QPainter& painter, KeySymbol symbol, const QRectF& cell) {
  const QPointF centre = cell.center();
  const double h = cell.height();
  switch (symbol) {
    case KeySymbol::Route: {
      QLinearGradient gradient(cell.topLeft(), cell.topRight());
      gradient.setColorAt(0, kRouteFrom);
      gradient.setColorAt(1, kRouteTo);
      // The gradient is the pen's brush and runs in the cell's coordinates, so the line changes
      // colour from left to right as the route does.
      painter.setPen(QPen(QBrush(gradient), h * 0.35, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(cell.left(), centre.y()), QPointF(cell.right(), centre.y()));
      break;
    }
    case KeySymbol::Shortest:
      painter.setPen(QPen(kShortest, h * 0.7, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(cell.left(), centre.y()), QPointF(cell.right(), centre.y()));
      break;
    case KeySymbol::Stop:
      DrawDot(painter, centre, h * 0.28, kRouteFrom, kPaper, h * 0.08);
      break;
    case KeySymbol::EndNode:
      DrawSquare(painter, centre, h * 0.17, kEndMark);
      break;
    case KeySymbol::Position:
      DrawDot(painter, centre, h * 0.28, kPosition, kPaper, h * 0.08);
      break;
    case KeySymbol::Warning:
      DrawDiamond(painter, centre, h * 0.35);
      break;
    case KeySymbol::Start:
      DrawStartMark(painter, centre, h * 0.4);
      break;
    case KeySymbol::OffMap:
      painter.setPen(QPen(kOffMapEdge, std::max(0.5, h * 0.06), Qt::DashLine));
      painter.setBrush(kOffMapFill);
      painter.drawRect(QRectF(cell.left(), centre.y() - h * 0.25, cell.width(), h * 0.5));
      break;
  }
}

// Facts fill the left 58 % and the key the rest. Rows start half a row below the rule; the layout
// reserves one row more than the longer column has, which leaves the other half at the bottom.
void DrawLegend(QPainter& painter, const RouteMapLayout& layout, const RouteMapModel& model,
                const RouteMapOptions& options) {
  const QRectF area = layout.LegendArea();
  const double f = layout.LegendFontPx();
  const double row = f * kLegendLineSpacing;
  painter.setPen(QPen(kRackEdge, std::max(0.5, f * 0.06)));
  painter.drawLine(area.topLeft(), area.topRight());

  const QFont plain = MapFont(f, false);
  const QFont bold = MapFont(f, true);
  const QFontMetricsF metrics(plain);
  const double left = area.left() + f;
  const double keyLeft = area.left() + area.width() * 0.58;
  const double factsWidth = keyLeft - left - f;
  const std::vector<std::string> facts = LegendFacts(model, options);
  double y = area.top() + row * 0.5;
  for (std::size_t i = 0; i < facts.size(); ++i) {
    painter.setFont(i == 0 ? bold : plain);
    painter.setPen(kLegendText);
    // The metrics are those of the plain font, while the first fact is bold and runs wider, so it
    // is cut at 95 % of the width.
    const QString text =
        metrics.elidedText(Text(facts[i]), Qt::ElideRight, factsWidth * (i == 0 ? 0.95 : 1.0));
    painter.drawText(QRectF(left, y, factsWidth, row), Qt::AlignLeft | Qt::AlignVCenter, text);
    y += row;
  }
  // Back to the top for the second column.
  y = area.top() + row * 0.5;
  const double symbolWidth = f * 2.6;
  for (const KeyEntry& entry : KeyEntries(model, options)) {
    DrawKeySymbol(painter, entry.symbol, QRectF(keyLeft, y + row * 0.15, symbolWidth, row * 0.7));
    painter.setFont(plain);
    painter.setPen(kLegendText);
    painter.drawText(QRectF(keyLeft + symbolWidth + f * 0.6, y, area.right() - keyLeft, row),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(entry.text));
    y += row;
  }
}

}  // namespace

RouteMapLayout::RouteMapLayout(const QRectF& target, const RouteMapModel& model,
                               const RouteMapOptions& options)
    : target_(target), bounds_(model.bounds) {
  // The order matters: the font and the row count give the legend's height, and the floor gets
  // what is left. For 1900 x 1000 px and 7 rows the font is 20 px and the legend 8 * 20 * 1.45 =
  // 232 px, leaving 768 px.
  legendFontPx_ = LegendFontFor(target, options);
  // A window takes the place of the model's bounds for the scale and makes ShowsLabelAt filter the
  // labels.
  if (options.window) {
    bounds_ = *options.window;
    windowed_ = true;
  }
  legendRows_ = LegendRowsOf(model, options);
  const double legendHeight = (legendRows_ + 1) * legendFontPx_ * kLegendLineSpacing;
  legend_ = QRectF(target.left(), target.bottom() - legendHeight, target.width(), legendHeight);
  const QRectF floorArea(target.left(), target.top(), target.width(),
                         std::max(1.0, target.height() - legendHeight));
  // The tiny minimum keeps an empty extent from dividing by zero below.
  const double widthM = std::max(1e-6, bounds_.xMax - bounds_.xMin);
  const double heightM = std::max(1e-6, bounds_.zMax - bounds_.zMin);
  // One scale for both axes, the smaller, so that nothing is distorted or cut off: 100 x 50 m in
  // 1900 x 768 px gives min(19, 15.36) = 15.36 px per metre.
  scale_ = std::max(1e-6, std::min(floorArea.width() / widthM, floorArea.height() / heightM));
  // Centres the floor in the spare space; in that example it is 1536 px wide, with 182 px on each
  // side.
  origin_ = QPointF(floorArea.left() + (floorArea.width() - widthM * scale_) / 2,
                    floorArea.top() + (floorArea.height() - heightM * scale_) / 2);
}

// The lower edges belong to the window and the upper ones do not, so a label centred on the border
// of two adjoining windows appears in one of them, not twice. Without a window every label is
// shown.
bool RouteMapLayout::ShowsLabelAt(FloorPoint c) const {
  return !windowed_ ||
         (c.z >= bounds_.zMin && c.z < bounds_.zMax && c.x >= bounds_.xMin && c.x < bounds_.xMax);
}

// With xMin 10, zMax 50, scale 4 and origin (0, 0), the point x 12, z 45 lands at (8, 20). Points
// outside the bounds are mapped as well and left to the clip.
QPointF RouteMapLayout::ToTarget(FloorPoint p) const {
  return {origin_.x() + (p.x - bounds_.xMin) * scale_, origin_.y() + (bounds_.zMax - p.z) * scale_};
}

// Leaves the painter's pen, font, clip and hints as it found them; each way out must restore what
// was saved.
void PaintRouteMap(QPainter& painter, const QRectF& target, const RouteMapModel& model,
                   const RouteMapOptions& options) {
  painter.save();
  painter.fillRect(target, kPaper);
  if (model.rackRows.empty()) {  // no map built yet: paper alone
    painter.restore();
    return;
  }
  const RouteMapLayout layout(target, model, options);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setClipRect(target);
  // A second save confines the window's clip to the floor; without its restore below, the legend
  // and the outlines would be cut as well.
  painter.save();
  // Intersecting keeps the clip to `target` set above, which a plain replacement would lose.
  if (options.window)
    painter.setClipRect(TargetRect(layout, *options.window), Qt::IntersectClip);
  DrawFloor(painter, layout, model);
  const bool shortest = model.shortest && options.showShortest;
  if (shortest)
    DrawShortest(painter, layout, model, options.minArrowPx);
  const bool numbersShortest = NumbersShortest(model, options);
  // The planned route goes without numbers when the shortest has them, so two sets never mix on
  // one map.
  if (model.routeComputed && options.showRoute)
    DrawRoute(painter, layout, model, !numbersShortest && options.numbers, options.minArrowPx);
  const double r = model.stopRadiusM * layout.PixelsPerMetre();
  for (const MapStop& position : model.positions)
    DrawDot(painter, layout.ToTarget(position.point), r, kPosition, kPaper, std::max(0.5, r * 0.3));
  // After the planned route, so that the badges lie on top of it.
  if (numbersShortest && options.numbers)
    DrawShortestNumbers(painter, layout, model);
  DrawWarnings(painter, layout, model);
  DrawStartMark(painter, layout.ToTarget(model.start), 0.9 * layout.PixelsPerMetre());
  DrawLabel(painter, layout, model.startLabel, kStart, true);
  painter.restore();
  DrawOutlines(painter, layout, options);
  DrawLegend(painter, layout, model, options);
  painter.restore();
}

// Returns the text of the nearest item within reach of `at`, or an empty string when there is
// none. `target` has to be the rectangle the map was painted into.
std::string ToolTipAt(const RouteMapModel& model, const RouteMapOptions& options,
                      const QRectF& target, QPointF at) {
  const RouteMapLayout layout(target, model, options);
  // At least 6 px, so that small marks can still be hit; a radius of 0.5 m at 15 px per metre
  // reaches 12 px.
  const double reach = std::max(6.0, model.stopRadiusM * 1.6 * layout.PixelsPerMetre());
  // Distances are compared squared, which spares the root.
  double best = reach * reach;
  std::string text;
  auto consider = [&](FloorPoint point, auto makeText) {
    const QPointF p = layout.ToTarget(point);
    const double d = (p.x() - at.x()) * (p.x() - at.x()) + (p.y() - at.y()) * (p.y() - at.y());
    // Strictly nearer wins, so of items at the same place the one considered first keeps its text;
    // the order of the loops below is therefore a priority, with warnings at the head. The text is
    // built just for an item that wins.
    if (d < best) {
      best = d;
      text = makeText();
    }
  };
  for (const MapWarning& warning : model.warnings) {
    if (warning.point)
      consider(*warning.point, [&] { return WarningToolTip(warning); });
  }
  // The stops tell the numbers the map shows: the numbered walk's.
  const bool numbersShortest = NumbersShortest(model, options);
  if (options.showRoute && !numbersShortest) {
    for (const MapStop& stop : model.route.stops)
      consider(stop.point, [&] { return StopToolTip(stop, false); });
  }
  // End nodes and passed places stay available while the shortest route has the numbers, since the
  // planned route is still drawn.
  if (options.showRoute) {
    for (const MapStop& mark : model.route.marks)
      consider(mark.point, [&] { return StopToolTip(mark, false); });
  }
  for (const MapStop& position : model.positions)
    consider(position.point, [&] { return StopToolTip(position, false); });
  if (numbersShortest) {
    for (const MapStop& stop : model.shortest->stops)
      consider(stop.point, [&] { return StopToolTip(stop, true); });
  }
  return text;
}

// The shortest route has to be present and shown, and then takes the numbers if asked to, or if no
// planned route is drawn because it is hidden or not yet computed.
bool NumbersShortest(const RouteMapModel& model, const RouteMapOptions& options) {
  return model.shortest && options.showShortest &&
         (options.numberShortest || !options.showRoute || !model.routeComputed);
}

// The height at which a map of this width fills it with the floor and still has room for the
// legend. Bounds of 100 x 50 m at 1900 px give 950 px of floor; a 20 px font and 7 rows add 232,
// in all 1182.
QSize PreferredMapSize(const RouteMapModel& model, const RouteMapOptions& options, int width) {
  const double widthM = std::max(1e-6, model.bounds.xMax - model.bounds.xMin);
  const double heightM = std::max(1e-6, model.bounds.zMax - model.bounds.zMin);
  const double floorHeight = width * heightM / widthM;
  // The legend's font follows the width unless the picture is low; estimate with the width.
  const double font = std::clamp(width / 95.0, 6.0, 64.0);
  const double legend = (LegendRowsOf(model, options) + 1) * font * kLegendLineSpacing;
  // Rounded up, so that a fraction of a pixel does not shrink the floor.
  return {width, static_cast<int>(std::ceil(floorHeight + legend))};
}

}  // namespace trasor
