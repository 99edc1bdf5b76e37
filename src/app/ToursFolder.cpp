/*
 * Plans the tours of a day one by one and writes them into a folder: a workbook and a PDF per
 * tour, then the table of all tours as xlsx and csv. Each tour runs the full chain on its own
 * planner, so no state passes from one to the next.
 */
#include "app/ToursFolder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/PlanRun.h"
#include "app/ToursView.h"
#include "data/NumberText.h"
#include "export/AtomicFile.h"
#include "export/BatchWorkbookFile.h"
#include "export/ExportError.h"
#include "export/ViewFile.h"
#include "planner/TPlanner.h"

namespace trasor {

std::string TourFileName(std::size_t tour, const char* extension) {
  char name[64];
  // `tour` counts from 0 and the name from 1: index 0 gives "tour-01.pdf", index 99
  // "tour-100.pdf", as two digits are only the minimum.
  std::snprintf(name, sizeof name, "tour-%02zu.%s", tour + 1, extension);
  return name;
}

std::optional<PickerList> TourPickerList(const DayRun& run, std::size_t tour,
                                         const TourPrintSettings& settings) {
  TPlanner planner;
  const PlanRun planned =
      RunPlan(planner, TourInput(run, tour), settings.params, true, {}, settings.shortestEffort);
  // RunPlan searches the shortest routes only after the orders were ranked, so a tour with no
  // position on its route besides the start ends here.
  if (planner.RouteReady() != 1 || !planned.shortest)
    return std::nullopt;
  PickerWalk walk;
  // `walk` and `source` point into `planned`, which has to live until the list is assembled.
  walk.shortest = &planned.shortest->roundTrip;
  walk.roundTrip = true;
  PickerListSource source;
  source.workbook = planned.workbook;
  source.params = planned.params;
  source.effortMin = planned.effortMin;
  source.route = planned.route ? &*planned.route : nullptr;
  source.notes = planned.notes;
  source.barcodes = settings.barcodes;
  PickerList list = AssemblePickerList(planner, walk, source);
  // A day's lists are handed out as a stack, in print or as a folder: each says which it is.
  list.sheet.facts.caption = "trasa " + FormatInt(static_cast<long long>(tour) + 1) + " z " +
                             FormatInt(static_cast<long long>(run.plan->tours.size()));
  return list;
}

void WriteToursFolder(const std::string& folder, const DayRun& run,
                      const TourPrintSettings& settings, const ProgressHook& progress) {
  const std::filesystem::path path(folder);
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // A folder that already exists is no error.
  if (error)
    throw ExportError(CannotWriteMessage(folder, error.value()));
  const std::size_t count = run.plan.value().tours.size();
  for (std::size_t t = 0; t < count; ++t) {
    // Reported before the tour's work: four tours give 0, 0.25, 0.5 and 0.75, and 1 follows only
    // after both tables are written.
    progress.Report({static_cast<double>(t) / static_cast<double>(count), std::nullopt});
    WriteBatchWorkbookFile(TourCells(run, t), (path / TourFileName(t, "xlsx")).string());
    const std::optional<PickerList> list = TourPickerList(run, t, settings);
    ReplaceFile((path / TourFileName(t, "pdf")).string(),
                list ? PickerListPdfOf(*list) : std::string());
  }
  const GridView view = ToursView(run);
  WriteViewFile(view, (path / "tours.xlsx").string(), ViewFileFormat::Xlsx);
  WriteViewFile(view, (path / "tours.csv").string(), ViewFileFormat::Csv);
  progress.Report({1.0, std::nullopt});
}

}  // namespace trasor
