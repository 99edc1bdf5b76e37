#pragma once

#include <optional>
#include <string>

#include "app/PickerList.h"
#include "app/PlanRun.h"
#include "cli/CliOptions.h"
#include "planner/TPlanner.h"

namespace trasor::cli {

// --view picker --output FILE.pdf: the printed picker list of the run as PDF bytes, its lines in
// the order the picker view shows (the route, or with --order shortest the shortest open path,
// with --round-trip the round trip), the route map of that walk in its header. Empty when the
// picker view has nothing to show (an error ended the route command, or the shortest routes the
// order needs were not computed). Needs a Qt Gui application (EnsureGuiApplication, made on the
// main thread beforehand); may run on any thread. Throws ExportError.
std::string PickerListPdfOf(const CliOptions& options, const TPlanner& planner, const PlanRun& run);

// The printed list itself, for the .xlsx's sheet "Tisk" too; nullopt where the PDF is empty.
std::optional<PickerList> PickerListOf(const CliOptions& options, const TPlanner& planner,
                                       const PlanRun& run);

}  // namespace trasor::cli
