#include "cli/PictureOutput.h"

#include "drawing/OffscreenGui.h"
#include "drawing/RouteMapFile.h"
#include "text/Utf8Text.h"

namespace trasor::cli {

bool IsPictureExtension(const std::string& path) {
  return PictureFormatOf(path).has_value();
}

std::string PictureExtensionError(const std::string& path) {
  return "--picture: '" + TerminalSafe(path) + "' has no picture extension; use .svg, .png or .pdf";
}

void WritePicture(const std::string& path, const TPlanner& planner, const PlanRun& run,
                  bool withShortest) {
  EnsureGuiApplication();
  RouteMapSource source;
  source.workbook = run.workbook;
  source.effortMin = run.effortMin;
  if (withShortest && run.shortest)
    source.shortest = &run.shortest->open;
  const RouteMapModel model = BuildRouteMapModel(planner.Map(), planner.BatchLines(),
                                                 run.route ? &*run.route : nullptr, source);
  WriteRouteMap(path, model, RouteMapOptions{withShortest});
}

}  // namespace trasor::cli
