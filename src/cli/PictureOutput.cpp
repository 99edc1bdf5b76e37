/*
 * Draws the map of a run into a picture file. The same extension lookup serves the early check and
 * the writing, so both accept the same files.
 */
#include "cli/PictureOutput.h"

#include "drawing/OffscreenGui.h"
#include "drawing/RouteMapFile.h"
#include "export/AtomicFile.h"
#include "text/Utf8Text.h"

namespace trasor::cli {

bool IsPictureExtension(const std::string& path) {
  return PictureFormatOf(path).has_value();
}

std::string PictureExtensionError(const std::string& path) {
  return "--picture '" + TerminalSafe(path) + "': obrázek mapy má příponu .svg, .png nebo .pdf";
}

void WritePicture(const std::string& path, const TPlanner& planner, const PlanRun& run,
                  bool withShortest) {
  // Looked up again here, so a caller that skipped IsPictureExtension gets a PictureError with the
  // same text.
  const std::optional<PictureFormat> format = PictureFormatOf(path);
  if (!format)
    throw PictureError(PictureExtensionError(path));
  // Must come before the painting in RouteMapBytes, which needs the Qt application.
  EnsureGuiApplication();
  RouteMapSource source;
  source.workbook = run.workbook;
  source.effortMin = run.effortMin;
  if (withShortest && run.shortest)
    source.shortest = &run.shortest->open;
  const RouteMapModel model = BuildRouteMapModel(planner.Map(), planner.BatchLines(),
                                                 run.route ? &*run.route : nullptr, source);
  // The picture is complete in memory before ReplaceFile starts, so a failure while painting
  // leaves an old file as it was.
  ReplaceFile(path, RouteMapBytes(*format, model, RouteMapOptions{withShortest}));
}

}  // namespace trasor::cli
