#pragma once

#include <optional>
#include <string>

#include "app/DayRun.h"
#include "app/PickerList.h"
#include "data/ProgressHook.h"
#include "planner/EffortParams.h"
#include "shortest/ShortestEffort.h"

namespace trasor {

// How each tour of a day is planned and printed for its folder and its paper.
struct TourPrintSettings {
  EffortParams params;
  int shortestEffort = kDefaultShortestEffort;
  bool barcodes = false;  // Code 128 on the printed lists
};

// The printed picker list of one tour (0-based): the tour planned as a batch on a fresh planner,
// its lines along the tour's shortest round trip, the map of that walk in the header, captioned
// "trasa 3 z 7" beside its title. Nullopt where the chain could not route the tour. Needs a Qt
// Gui application; may run on any thread.
std::optional<PickerList> TourPickerList(const DayRun& run, std::size_t tour,
                                         const TourPrintSettings& settings);

// The day split handed on as files: per tour tour-NN.xlsx (its lines in the batch format, which
// imports back as that tour) and tour-NN.pdf (TourPickerList; an empty file where it has none),
// and the tours table as tours.xlsx and tours.csv. The folder is made where missing; a file that
// exists is replaced. `progress` hears the share of tours written. Throws ExportError.
void WriteToursFolder(const std::string& folder, const DayRun& run,
                      const TourPrintSettings& settings, const ProgressHook& progress = {});

// "tour-03.pdf": a tour's (0-based) file in the folder.
std::string TourFileName(std::size_t tour, const char* extension);

}  // namespace trasor
