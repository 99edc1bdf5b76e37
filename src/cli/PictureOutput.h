#pragma once

#include <string>

#include "app/PlanRun.h"
#include "planner/TPlanner.h"

namespace trasor::cli {

// --picture FILE: true when FILE's extension names a format the map is written in (.svg, .png or
// .pdf, in any case). The option parser checks it before the run: another extension is a usage
// error (exit 2), with PictureExtensionError's text.
bool IsPictureExtension(const std::string& path);
std::string PictureExtensionError(const std::string& path);

// Writes the map of the run to `path`, in the format its extension names: the planner's batch,
// the route the run computed (the floor and the positions alone when it stopped before one), its
// effort, and with `withShortest` (--picture-shortest) the shortest route without the return,
// when the run computed it. Sets up Qt Gui on the offscreen platform itself, so no display is
// needed (make it on the main thread first when this runs on another). The file is replaced
// atomically, as every file the program writes. Throws ExportError (the path and the reason,
// in Czech) when the file cannot be written, PictureError when the map cannot be painted.
void WritePicture(const std::string& path, const TPlanner& planner, const PlanRun& run,
                  bool withShortest);

}  // namespace trasor::cli
