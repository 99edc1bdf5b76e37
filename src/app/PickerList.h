#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GridView.h"
#include "data/RowNote.h"
#include "drawing/RouteMapModel.h"
#include "drawing/RouteMapPainter.h"
#include "planner/EffortParams.h"
#include "planner/TPlanner.h"
#include "print/PickerListPrinter.h"
#include "print/PickerSheet.h"
#include "shortest/ShortestRoute.h"

namespace trasor {

// The printed picker list of a routed batch, assembled once for both front ends (and for every
// planned tour): which walk it follows, the header's name, length and effort of that walk, the
// stop numbers, the batch check's flags, and the route map that draws that walk alone.

// The walk the list follows.
struct PickerWalk {
  const ShortestPath* shortest = nullptr;  // null: the planner's route
  bool roundTrip = false;                  // the shortest path returns to the start
};

// What the list is made of besides the planner's lines.
struct PickerListSource {
  std::string workbook;
  EffortParams params;
  std::optional<float> effortMin;  // of the planner's route, once worked out
  // The route the planner's lines are numbered by; null when it no longer describes them (the
  // header then names no route and the map draws the positions alone).
  const RouteResult* route = nullptr;
  std::vector<RowNote> notes;  // the batch check of the lines' workbook
  std::string printedAt;       // empty: now (PrintedAtNow)
  bool barcodes = false;       // Code 128 of each line's address and product code
};

// One map as the paper shows it.
struct PaperMap {
  std::shared_ptr<const RouteMapModel> model;
  RouteMapOptions options;
};

// The route map on paper: every text at least 7 pt, every stop number at least 8 pt and none left
// out, arrowheads at least 3 mm. Page 1's place holds it where the stops allow; where they are
// too dense for it, a landscape page of its own holds the map and page 1 an overview without
// numbers; where they are too dense even for that, the map is cut into parts (whole aisles across,
// as many as fit a page, and pieces along them) on landscape pages, outlined on the overview.
struct PaperMaps {
  PaperMap firstPage;
  std::vector<PaperMap> pages;
};

inline constexpr double kPaperTextPt = 7.0;
inline constexpr double kPaperNumberPt = 8.0;
inline constexpr double kPaperArrowPt = 3.0 * 72 / 25.4;

struct PickerList {
  PickerSheet sheet;
  PaperMaps maps;
  bool barcodes = false;

  // For PaintPickerList and PickerListPdf: paints the maps into the first page's place and onto
  // the pages of their own.
  PickerPrintOptions PrintOptions() const;
};

// The lines in the order of the walk: the planner's route order, or the order the shortest path
// serves their positions (LinesInPathOrder).
TSeznamd PickerLinesOf(const TPlanner& planner, const PickerWalk& walk);

PickerList AssemblePickerList(const TPlanner& planner, const PickerWalk& walk,
                              const PickerListSource& source);

// The printed list as a sheet of a workbook: ZAST., UMÍSTĚNÍ, OBJEDNÁVKA, KÓD PNC, NÁZEV, POČET,
// POZOR and an empty ODEBRÁNO, the lines off the route after the stops.
GridView PrintedListView(const PickerSheet& sheet);

// The list as PDF bytes (A4 portrait, PickerListPdf); needs a Qt Gui application.
std::string PickerListPdfOf(const PickerList& list);

}  // namespace trasor
