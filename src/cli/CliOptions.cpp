#include "cli/CliOptions.h"

#include <CLI/CLI.hpp>
#include <map>
#include <optional>

#include "cli/ExitStatus.h"
#include "version/Version.h"

namespace trasor::cli {
namespace {

const std::map<std::string, ViewKind>& ViewNames() {
  static const std::map<std::string, ViewKind> names = {
      {"summary", ViewKind::Summary},  {"route", ViewKind::Route},
      {"batch", ViewKind::Batch},      {"nodes", ViewKind::Nodes},
      {"aisle", ViewKind::Aisle},      {"map", ViewKind::Map},
      {"savings", ViewKind::Savings},  {"picker", ViewKind::Picker},
      {"shortest", ViewKind::Shortest}};
  return names;
}

const std::map<std::string, OutputFormat>& FormatNames() {
  static const std::map<std::string, OutputFormat> names = {{"text", OutputFormat::Text},
                                                            {"tsv", OutputFormat::Tsv},
                                                            {"csv", OutputFormat::Csv},
                                                            {"json", OutputFormat::Json}};
  return names;
}

const std::map<std::string, PickerOrder>& OrderNames() {
  static const std::map<std::string, PickerOrder> names = {{"route", PickerOrder::Route},
                                                           {"shortest", PickerOrder::Shortest}};
  return names;
}

// "aisle3" is short for "--view aisle --aisle 3".
std::optional<int> CompactAisle(const std::string& view) {
  if (view.size() == 6 && view.compare(0, 5, "aisle") == 0 && view[5] >= '0' && view[5] <= '7')
    return view[5] - '0';
  return std::nullopt;
}

std::string CheckView(const std::string& view) {
  if (ViewNames().count(view) != 0 || CompactAisle(view))
    return {};
  return "unknown view '" + view +
         "'; choose summary, route, batch, nodes, aisle (with --aisle N, or aisle0 to aisle7), "
         "map, savings, picker or shortest";
}

constexpr const char* kDescription =
    "Plans the picking route of one expedition batch: imports the workbook (.xls, .xlsx, .ods\n"
    "or .csv; first worksheet, one order line per row: order number, position, product code,\n"
    "description, pieces), computes the route from 08-07-01c with its length and the batch\n"
    "effort, ranks the orders by the minutes that leaving each out would save, and prints the\n"
    "view you choose. Messages go to standard error, results to standard output.";

constexpr const char* kFooter = R"(Views (--view):
  summary   route length, effort, computation time, counts, positions not on the route
  route     the route in order: POŘADÍ, POZICE, HRANIČNÍ, ULICE, PŘED, PO
  batch     the batch lines in route order with their route place (POŘADÍ)
  nodes     the route nodes of the batch positions ("Pozice")
  aisle     the nodes of one aisle: --aisle 1 to 7, or 0 for those outside the aisles
  map       the built-in boundary map (100 places and their coordinates)
  savings   the orders ranked by the minutes that leaving each out saves
  picker    the picker's list in route order (--order shortest: along the shortest path)
  shortest  the shortest open path, leg by leg (--round-trip: the shortest round trip)

Numbers in the parameters take a decimal comma, as the window's fields do: --v 0,2.

Exit status: 0 done; 1 the workbook could not be read; 2 wrong usage; 3 the batch had refused
rows (the rows taken are still planned); 4 an error ended the computation (what was computed
before it is still printed).

Examples:
  trasor-cli examples/batch.xlsx
  trasor-cli --view route batch.xls
  trasor-cli --view aisle --aisle 3 --format tsv batch.ods
  trasor-cli --v 0,5 --U 45 --view savings batch.csv
  trasor-cli --view picker --order shortest batch.xlsx
  trasor-cli --format json batch.xlsx > run.json)";

struct RawOptions {
  CliOptions options;
  std::string view = "summary";
  std::string format = "text";
  std::string order = "route";
  std::optional<int> aisle;
};

void DeclareOptions(CLI::App& app, RawOptions& raw) {
  // As with GNU tools, an option given twice takes its last value.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_version_flag("--version", std::string("trasor-cli ") + kVersion,
                       "Print the version and exit");
  app.add_option("workbook", raw.options.workbook,
                 "The batch workbook: .xls, .xlsx, .ods or .csv (e.g. examples/batch.xlsx)")
      ->required()
      ->type_name("PATH");
  EffortParams& p = raw.options.params;
  app.add_option("--v,--speed", p.v, "Travel speed of the picking truck, m/s (e.g. --v 0,2)")
      ->capture_default_str()
      ->type_name("TEXT");
  app.add_option("--U,--time-per-position", p.U, "Time spent at one position, s (e.g. --U 60)")
      ->capture_default_str()
      ->type_name("TEXT");
  app.add_option("--W,--pallet-change", p.W, "Time for one pallet change, s (e.g. --W 45)")
      ->capture_default_str()
      ->type_name("TEXT");
  app.add_option("--q,--positions-per-pallet", p.q, "Positions served per pallet (e.g. --q 10)")
      ->capture_default_str()
      ->type_name("TEXT");
  app.add_option("--view", raw.view, "What to print (see Views below; e.g. --view route)")
      ->capture_default_str()
      ->type_name("VIEW")
      ->check(CLI::Validator(CheckView, ""));
  app.add_option("--aisle", raw.aisle,
                 "Aisle of --view aisle: 1 to 7, 0 for the nodes outside the aisles "
                 "(e.g. --aisle 3)")
      ->type_name("N")
      ->check(CLI::Range(0, 7));
  app.add_option("--format", raw.format,
                 "text (aligned columns), tsv, csv (RFC 4180) or json (the whole run as one "
                 "document; --view does not apply) (e.g. --format tsv)")
      ->capture_default_str()
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"text", "tsv", "csv", "json"}));
  app.add_option("--order", raw.order,
                 "Order of --view picker: route or shortest (e.g. --order shortest)")
      ->capture_default_str()
      ->type_name("ORDER")
      ->check(CLI::IsMember({"route", "shortest"}));
  app.add_flag("--round-trip", raw.options.roundTrip,
               "With --view shortest or --order shortest: the shortest round trip back to "
               "08-07-01c instead of the open path");
}

// Combinations that CLI11 cannot check by itself; an empty text when all is well.
std::string Combine(RawOptions& raw, const CLI::App& app) {
  CliOptions& o = raw.options;
  o.format = FormatNames().at(raw.format);
  o.pickerOrder = OrderNames().at(raw.order);
  if (const auto compact = CompactAisle(raw.view)) {
    if (raw.aisle && *raw.aisle != *compact)
      return "--view " + raw.view + " and --aisle " + std::to_string(*raw.aisle) + " disagree";
    o.view = ViewKind::Aisle;
    o.aisle = *compact;
    return {};
  }
  const bool viewGiven = app.count("--view") > 0;
  o.view = ViewNames().at(raw.view);
  if (raw.aisle) {
    if (viewGiven && o.view != ViewKind::Aisle)
      return "--aisle goes with --view aisle";
    o.view = ViewKind::Aisle;
    o.aisle = *raw.aisle;
  }
  if (app.count("--order") > 0 && o.view != ViewKind::Picker && o.format != OutputFormat::Json)
    return "--order goes with --view picker";
  const bool roundTripApplies =
      o.view == ViewKind::Shortest ||
      (o.view == ViewKind::Picker && o.pickerOrder == PickerOrder::Shortest);
  if (o.roundTrip && !roundTripApplies && o.format != OutputFormat::Json)
    return "--round-trip goes with --view shortest or --view picker --order shortest";
  return {};
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  CLI::App app{kDescription, "trasor-cli"};
  app.footer(kFooter);
  app.get_formatter()->column_width(34);
  RawOptions raw;
  DeclareOptions(app, raw);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error, out, err);
    return status == 0 ? kExitOk : kExitUsage;
  }
  if (const std::string problem = Combine(raw, app); !problem.empty()) {
    err << "trasor-cli: " << problem << "\nRun with --help for more information.\n";
    return kExitUsage;
  }
  return raw.options;
}

}  // namespace trasor::cli
