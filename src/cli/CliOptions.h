#pragma once

#include <ostream>
#include <string>
#include <variant>

#include "cli/OutputFormat.h"
#include "planner/EffortParams.h"

namespace trasor::cli {

// What --view prints. Each one (but the summary and the shortest path) is one of the window's
// grid views with its columns and headers.
enum class ViewKind { Summary, Route, Batch, Nodes, Aisle, Map, Savings, Picker, Shortest };

// The order of the picker list: the planner's route, or the shortest open path (--round-trip:
// the shortest round trip).
enum class PickerOrder { Route, Shortest };

struct CliOptions {
  std::string workbook;
  EffortParams params;  // texts, handed over as the window hands over its fields
  ViewKind view = ViewKind::Summary;
  int aisle = 0;  // 0 to 7; 0 stands for the nodes outside the aisles ("Mimo ulice")
  OutputFormat format = OutputFormat::Text;
  bool roundTrip = false;
  PickerOrder pickerOrder = PickerOrder::Route;
};

// Either the options to run with, or the exit status to end with at once (--help and --version
// give 0 after printing to `out`; wrong usage gives 2 after a message on `err`).
using ParsedCommandLine = std::variant<CliOptions, int>;

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace trasor::cli
