#pragma once

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/OutputFormat.h"
#include "planner/EffortParams.h"
#include "shortest/ShortestEffort.h"
#include "tours/DaySplit.h"
#include "workbook/ReadOptions.h"

namespace trasor::cli {

// What --view prints. Each one (but the summary and the shortest path) is one of the window's
// grid views with its columns and headers; Check is the batch check ("Kontrola dávky").
enum class ViewKind {
  Summary,
  Route,
  Batch,
  Nodes,
  Aisle,
  Map,
  Savings,
  Picker,
  Shortest,
  Check,
  Tours  // the tours of a day run
};

// The order of the picker list: the planner's route, or the shortest open path (--round-trip:
// the shortest round trip).
enum class PickerOrder { Route, Shortest };

// The workbook name that stands for standard input.
inline constexpr const char* kStandardInputName = "-";

struct CliOptions {
  std::vector<std::string> workbooks;  // in the order given; each is planned on its own
  EffortParams params;                 // texts, handed over as the window hands over its fields
  ReadOptions read;                    // --encoding: how separated text is decoded
  ViewKind view = ViewKind::Summary;
  int aisle = 0;  // 0 to 7; 0 stands for the nodes outside the aisles ("Mimo ulice")
  // --format, or with --output FILE the format of FILE's extension (a .csv in the dialect
  // --format names).
  OutputFormat format = OutputFormat::Text;
  std::string output;            // --output FILE; empty: standard output (also for "--output -")
  std::string picture;           // --picture FILE: the map of the run; empty: none
  bool barcodes = false;         // --barcodes: Code 128 on the printed picker list
  bool pictureShortest = false;  // --picture-shortest: the shortest route on the map as well
  bool roundTrip = false;
  PickerOrder pickerOrder = PickerOrder::Route;
  bool quiet = false;  // nothing on standard error; the exit status still tells
  int jobs = 0;        // planning threads; 0 leaves the choice to the run (one per core)
  // --shortest-effort: the work of the shortest-route search, a multiple of the default.
  int shortestEffort = kDefaultShortestEffort;
  // A day run: any cap given (--tour-max-min, --tour-max-positions, --tour-max-pallets) splits
  // each workbook's orders into tours.
  TourCaps caps;
  int tour = 0;          // --tour K: the tour every view shows; 0: the day as a whole
  std::string toursDir;  // --tours-dir DIR; empty: none
  int toursEffort = kDefaultToursEffort;

  bool DayRun() const { return caps.Any(); }
};

// --help or --version was answered on `out`: end with `status`. `quiet` as for UsageError.
struct Answered {
  int status = 0;
  bool quiet = false;
};

// The command line cannot be run. `message` is Czech and names what is wrong, without the
// program's name; `json` and `quiet` tell what the command line asked for, as far as it can be
// read, so that the failure is reported in the form and at the volume the caller chose.
struct UsageError {
  std::string message;
  bool json = false;
  bool quiet = false;
};

using ParsedCommandLine = std::variant<CliOptions, Answered, UsageError>;

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out);

}  // namespace trasor::cli
