/*
 * Turns the argument list into run options, an answer to help or version, or a usage error in
 * Czech. A first scan of the raw arguments settles help, version and how errors are reported; then
 * CLI11 fills one raw record with texts and flags, and a chain of checks converts these into the
 * options held inside that record. A check returns a message or nothing, and the first message
 * ends the chain. Later checks build on what earlier ones validated or stored, so their order is
 * part of the logic.
 */
#include "cli/CliOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "cli/HelpText.h"
#include "cli/OptionSuggestion.h"
#include "cli/OptionTable.h"
#include "cli/OutputChoice.h"
#include "cli/PictureOutput.h"
#include "data/Errors.h"
#include "data/NumberText.h"
#include "print/Code128.h"
#include "text/Utf8Text.h"
#include "version/Version.h"

namespace trasor::cli {
namespace {

// Upper bound of both --shortest-effort and --tours-effort. Their messages spell out 1000 as text,
// so they have to change together with it.
constexpr int kMaxShortestEffort = 1000;
// Tail of a message, appended directly to an option's name; the leading space belongs to it.
constexpr const char* kDayRunOnly =
    " patří k dennímu běhu: zadejte limit trasy --tour-max-min, --tour-max-positions nebo "
    "--tour-max-pallets";

// The accepted spellings of --view. CheckNames lists the same names by hand in its message, so a
// new view needs an entry in both places.
const std::map<std::string, ViewKind>& ViewNames() {
  static const std::map<std::string, ViewKind> names = {
      {"summary", ViewKind::Summary},   {"route", ViewKind::Route},
      {"batch", ViewKind::Batch},       {"nodes", ViewKind::Nodes},
      {"aisle", ViewKind::Aisle},       {"map", ViewKind::Map},
      {"savings", ViewKind::Savings},   {"picker", ViewKind::Picker},
      {"shortest", ViewKind::Shortest}, {"check", ViewKind::Check},
      {"tours", ViewKind::Tours}};
  return names;
}

// There is no entry for PDF: that format can come only from the extension of --output, through
// CheckOutput.
const std::map<std::string, OutputFormat>& FormatNames() {
  static const std::map<std::string, OutputFormat> names = {{"text", OutputFormat::Text},
                                                            {"tsv", OutputFormat::Tsv},
                                                            {"csv", OutputFormat::Csv},
                                                            {"csv-cz", OutputFormat::CsvCz},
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
  // Exactly six characters with a final digit from 0 to 7: "aisle3" gives 3, "aisle8" and
  // "aisle12" give nothing. Plain "aisle" gives nothing either and is found in ViewNames instead.
  if (view.size() == 6 && view.compare(0, 5, "aisle") == 0 && view[5] >= '0' && view[5] <= '7')
    return view[5] - '0';
  return std::nullopt;
}

// Flattens the option table into one list, aliases included, for searching CLI11's messages and
// for suggesting a near name.
std::vector<std::string> KnownNames() {
  std::vector<std::string> names;
  for (const OptionSpec& option : Options())
    names.insert(names.end(), option.names.begin(), option.names.end());
  return names;
}

// Matches a whole name, with any "=value" already cut off by the caller. The result points into
// the table of Options(), which has to outlive it.
const OptionSpec* FindOption(const std::string& name) {
  for (const OptionSpec& option : Options()) {
    if (std::find(option.names.begin(), option.names.end(), name) != option.names.end())
      return &option;
  }
  return nullptr;
}

// What must be known before CLI11 reads the line: --help and --version win over every mistake,
// and a usage error is reported as quietly and in the format that the line asks for. Values of
// options are skipped as CLI11 skips them (it takes the next argument whatever it looks like);
// "--" ends the options.
struct FirstLook {
  bool help = false;
  bool version = false;
  bool quiet = false;
  bool json = false;
};

// A tolerant scan that reports no mistakes: what it does not know is passed over and left to the
// real parse.
FirstLook LookFirst(const std::vector<std::string>& args) {
  FirstLook look;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--")
      break;
    // "--format=json" is cut at the first equals sign; without one, find gives npos and substr
    // keeps the whole argument.
    const std::string name = arg.substr(0, arg.find('='));
    const OptionSpec* option = FindOption(name);
    if (option == nullptr)
      continue;
    std::optional<std::string> value;
    // A value attached with "=" is taken first; otherwise the next argument is consumed by ++i. In
    // "--output --help" the second word is therefore a value and asks for no help; ValueMissing
    // reports it later.
    if (option->value != nullptr && name.size() < arg.size())
      value = arg.substr(name.size() + 1);
    else if (option->value != nullptr && i + 1 < args.size())
      value = args[++i];
    switch (option->id) {
      case OptionId::Help:
        look.help = true;
        break;
      case OptionId::Version:
        look.version = true;
        break;
      case OptionId::Quiet:
        // Only the bare flag counts, as "--quiet=abc" is a mistake and not a request. Once seen,
        // it stays in force whatever follows.
        look.quiet = look.quiet || name.size() == arg.size();
        break;
      case OptionId::Format:
        // Assigned rather than accumulated, so the last --format decides, as it does in the real
        // parse. Without a value the comparison is simply false.
        look.json = value == "json";
        break;
      default:
        break;
    }
  }
  return look;
}

// Where CLI11 writes what it reads. The app keeps references to these fields, so the record must
// stay in place from DeclareOptions until parsing is over. Plain strings start with their default;
// the optional ones tell an option left out from one given as an empty text, which several checks
// depend on.
struct RawOptions {
  CliOptions options;
  std::string view = "summary";
  std::string format = "text";
  std::string order = "route";
  std::optional<std::string> aisle;
  std::optional<std::string> jobs;
  std::optional<std::string> output;
  std::optional<std::string> picture;
  std::optional<std::string> encoding;
  std::optional<std::string> shortestEffort;
  std::optional<std::string> tourMaxMinutes;
  std::optional<std::string> tourMaxPositions;
  std::optional<std::string> tourMaxPallets;
  std::optional<std::string> tour;
  std::optional<std::string> toursDir;
  std::optional<std::string> toursEffort;
  bool help = false;
  bool version = false;
};

// Place of an option whose text is never absent. This function, OptionalValueOf and FlagOf divide
// the ids among them without overlap; DeclareOptions uses the first that answers. The effort
// parameters go straight into the options and stay texts.
std::string* ValueOf(OptionId id, RawOptions& raw) {
  EffortParams& p = raw.options.params;
  switch (id) {
    case OptionId::Speed:
      return &p.v;
    case OptionId::TimePerPosition:
      return &p.U;
    case OptionId::PalletChange:
      return &p.W;
    case OptionId::PositionsPerPallet:
      return &p.q;
    case OptionId::View:
      return &raw.view;
    case OptionId::Format:
      return &raw.format;
    case OptionId::Order:
      return &raw.order;
    default:
      return nullptr;
  }
}

// Help and version have no field in the options, so they land in the raw record, where
// ParseCommandLine looks for them after the parse.
bool* FlagOf(OptionId id, RawOptions& raw) {
  switch (id) {
    case OptionId::RoundTrip:
      return &raw.options.roundTrip;
    case OptionId::Quiet:
      return &raw.options.quiet;
    case OptionId::PictureShortest:
      return &raw.options.pictureShortest;
    case OptionId::Barcodes:
      return &raw.options.barcodes;
    case OptionId::Help:
      return &raw.help;
    case OptionId::Version:
      return &raw.version;
    default:
      return nullptr;
  }
}

// The options whose value may be left out altogether.
std::optional<std::string>* OptionalValueOf(OptionId id, RawOptions& raw) {
  switch (id) {
    case OptionId::Aisle:
      return &raw.aisle;
    case OptionId::Jobs:
      return &raw.jobs;
    case OptionId::Output:
      return &raw.output;
    case OptionId::Picture:
      return &raw.picture;
    case OptionId::Encoding:
      return &raw.encoding;
    case OptionId::ShortestEffort:
      return &raw.shortestEffort;
    case OptionId::TourMaxMinutes:
      return &raw.tourMaxMinutes;
    case OptionId::TourMaxPositions:
      return &raw.tourMaxPositions;
    case OptionId::TourMaxPallets:
      return &raw.tourMaxPallets;
    case OptionId::Tour:
      return &raw.tour;
    case OptionId::ToursDir:
      return &raw.toursDir;
    case OptionId::ToursEffort:
      return &raw.toursEffort;
    default:
      return nullptr;
  }
}

// Every value is taken as a text and checked here, so that every message is our own.
void DeclareOptions(CLI::App& app, RawOptions& raw) {
  // As with GNU tools, an option given twice takes its last value.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Removes CLI11's built-in help flag, so that the one from the option table can be declared
  // without a clash and answered with our own text.
  app.set_help_flag();
  // Unknown options are collected rather than thrown, to be named as such: CLI11 would otherwise
  // report them together with the positional arguments, which blames the workbook.
  app.allow_extras();
  // Not marked as required: a line without a workbook passes the parse and gets its message from
  // CheckWorkbooks.
  app.add_option("workbook", raw.options.workbooks);
  for (const OptionSpec& option : Options()) {
    const std::string names = JoinedNames(option, ",");
    // An option of the table that none of the three functions knows throws here even when the line
    // does not use it, so a forgotten case shows at the first parse.
    if (std::string* text = ValueOf(option.id, raw))
      app.add_option(names, *text);
    else if (std::optional<std::string>* value = OptionalValueOf(option.id, raw))
      app.add_option(names, *value);
    else if (bool* flag = FlagOf(option.id, raw))
      app.add_flag(names, *flag);
    else
      throw InternalError("option without a place for its value: " + option.names.front());
  }
}

// The name of the option in one of CLI11's messages ("--v: 1 required TEXT missing",
// "Could not convert: --quiet = abc"), or an empty text.
std::string OptionNamed(const std::string& message) {
  for (const std::string& name : KnownNames()) {
    const auto at = message.find(name);
    if (at == std::string::npos)
      continue;
    // The name must end where the match ends. In "--tour-max-min: 1 required TEXT missing" the
    // name --tour also matches, but a '-' follows it, so the search goes on to the longer name.
    const auto end = at + name.size();
    if (end == message.size() || message[end] == ':' || message[end] == ' ')
      return name;
  }
  return {};
}

// Only the exception's class and the option's name are used, and CLI11's own wording is not shown.
// An ArgumentMismatch stands for a missing value, a ConversionError for a value given to a flag;
// anything else gets the general message.
std::string Worded(const CLI::ParseError& error) {
  const std::string option = OptionNamed(error.what());
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && !option.empty())
    return "volba " + option + " potřebuje hodnotu";
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr && !option.empty())
    return "volba " + option + " nebere hodnotu";
  return "příkazový řádek nelze přečíst";
}

std::optional<std::string> UnknownOption(const std::vector<std::string>& extras) {
  for (const std::string& extra : extras) {
    // The separator, a lone "-" (standard input) and words without a dash are no options, so they
    // are not blamed here.
    if (extra == "--" || extra.size() < 2 || extra[0] != '-')
      continue;
    // Of "--vew=map" only "--vew" is reported and compared with the known names; the value would
    // distort the search for the nearest one.
    const std::string typed = extra.substr(0, extra.find('='));
    std::string message = "neznámá volba " + TerminalSafe(typed);
    if (const auto nearest = NearestOption(typed, KnownNames()))
      message += "; myslel jste " + *nearest + "?";
    return message;
  }
  return std::nullopt;
}

// CLI11 takes the argument after an option as its value whatever it is, so "--v --jobs 2" gives
// --v the text "--jobs"; no value of ours is an option's name.
std::optional<std::string> ValueMissing(const CLI::App& app, RawOptions& raw) {
  for (const OptionSpec& option : Options()) {
    // count() is above zero only for options present on the line, so a default text is never
    // examined.
    if (option.value == nullptr || app.count(option.names.front()) == 0)
      continue;
    const std::string* value = ValueOf(option.id, raw);
    // Ids known here get a null pointer from ValueOf, so nothing is lost by overwriting it.
    if (const auto* optional = OptionalValueOf(option.id, raw))
      value = *optional ? &**optional : nullptr;
    // A dash alone does not make a value suspect: "-" is valid for --output, and "-5" passes
    // unless the table has such a name. With "--v --jobs=2" the part before the equals sign is
    // looked up, and --v is reported.
    if (value != nullptr && value->size() > 1 && (*value)[0] == '-' &&
        FindOption(value->substr(0, value->find('='))) != nullptr)
      return "volba " + option.names.front() + " potřebuje hodnotu";
  }
  return std::nullopt;
}

// Checks the texts that must be one of a fixed set of names. The encoding is converted right here;
// view, format and order are only confirmed, and Combine looks them up later.
std::optional<std::string> CheckNames(RawOptions& raw) {
  if (ViewNames().count(raw.view) == 0 && !CompactAisle(raw.view)) {
    return "neznámý pohled '" + TerminalSafe(raw.view) +
           "'; vyberte summary, route, batch, nodes, aisle (s --aisle N, nebo aisle0 až "
           "aisle7), map, savings, picker, shortest, check nebo tours";
  }
  if (FormatNames().count(raw.format) == 0)
    return "neznámý formát '" + TerminalSafe(raw.format) +
           "'; vyberte text, tsv, csv, csv-cz nebo json";
  if (OrderNames().count(raw.order) == 0)
    return "neznámé pořadí '" + TerminalSafe(raw.order) + "'; vyberte route nebo shortest";
  if (raw.encoding) {
    const std::optional<CsvEncoding> encoding = ParseCsvEncoding(*raw.encoding);
    if (!encoding) {
      return "neznámé kódování '" + TerminalSafe(*raw.encoding) +
             "'; vyberte cp1250, iso-8859-2, utf-8 nebo auto";
    }
    raw.options.read.csvEncoding = *encoding;
  }
  return std::nullopt;
}

// A whole number from `lowest` to `highest`, or nullopt.
std::optional<int> WholeNumber(const std::string& text, int lowest, int highest) {
  // Unreadable text and a number out of range end alike in nullopt, so callers need one message
  // for both: with bounds 0 and 7, "3" gives 3 while "8" and "x" give nothing. The exception
  // caught is TRASOR's own, not CLI11's class of the same name.
  try {
    const int value = ParseInt(text);
    if (value >= lowest && value <= highest)
      return value;
  } catch (const ConversionError&) {
  }
  return std::nullopt;
}

// Minutes above 0 with the decimal comma, as the effort fields take them.
std::optional<long double> PositiveMinutes(const std::string& text) {
  try {
    const long double value = ParseReal(text);
    // NaN fails the first comparison, infinity the second.
    if (value > 0 && std::isfinite(value))
      return value;
  } catch (const ConversionError&) {
  }
  return std::nullopt;
}

// Converts the options of a day run. The caps have to be stored before the end, where DayRun()
// asks whether any of them is set.
std::optional<std::string> CheckDayNumbers(RawOptions& raw) {
  TourCaps& caps = raw.options.caps;
  if (raw.tourMaxMinutes) {
    // A failed conversion leaves the cap empty, which would read as a cap not given; the return
    // that follows keeps that state from reaching any other check.
    caps.minutes = PositiveMinutes(*raw.tourMaxMinutes);
    if (!caps.minutes)
      return "--tour-max-min čeká kladný počet minut (s desetinnou čárkou), ne '" +
             TerminalSafe(*raw.tourMaxMinutes) + "'";
  }
  if (raw.tourMaxPositions) {
    caps.positions = WholeNumber(*raw.tourMaxPositions, 1, std::numeric_limits<int>::max());
    if (!caps.positions)
      return "--tour-max-positions čeká celé číslo od 1, ne '" +
             TerminalSafe(*raw.tourMaxPositions) + "'";
  }
  if (raw.tourMaxPallets) {
    caps.pallets = WholeNumber(*raw.tourMaxPallets, 1, std::numeric_limits<int>::max());
    if (!caps.pallets)
      return "--tour-max-pallets čeká celé číslo od 1, ne '" + TerminalSafe(*raw.tourMaxPallets) +
             "'";
  }
  if (raw.tour) {
    // Starts at 1 because 0 in the options stands for the whole day.
    const auto tour = WholeNumber(*raw.tour, 1, std::numeric_limits<int>::max());
    if (!tour)
      return "--tour čeká číslo trasy od 1, ne '" + TerminalSafe(*raw.tour) + "'";
    raw.options.tour = *tour;
  }
  if (raw.toursEffort) {
    const auto effort = WholeNumber(*raw.toursEffort, 0, kMaxShortestEffort);
    if (!effort)
      return "--tours-effort čeká celé číslo 0 až 1000, ne '" + TerminalSafe(*raw.toursEffort) +
             "'";
    raw.options.toursEffort = *effort;
  }
  if (raw.toursDir) {
    // The options use an empty folder name for "none", so an empty text would silently count as an
    // option left out.
    if (raw.toursDir->empty())
      return "--tours-dir čeká název složky";
    raw.options.toursDir = *raw.toursDir;
  }
  const CliOptions& o = raw.options;
  // The raw texts are asked, not the converted values: --tours-effort given with its default
  // number would look the same as one left out. The first option found, in the order listed, is
  // named in the message.
  if (!o.DayRun()) {
    for (const auto& [given, name] : {std::pair{raw.tour.has_value(), "--tour"},
                                      std::pair{raw.toursDir.has_value(), "--tours-dir"},
                                      std::pair{raw.toursEffort.has_value(), "--tours-effort"}}) {
      if (given)
        return std::string(name) + kDayRunOnly;
    }
  }
  return std::nullopt;
}

// The aisle is handed back to the caller instead of being stored, because Combine still has to
// compare it with the view.
std::optional<std::string> CheckNumbers(RawOptions& raw, std::optional<int>& aisle) {
  if (raw.aisle) {
    aisle = WholeNumber(*raw.aisle, 0, 7);
    if (!aisle)
      return "--aisle čeká číslo ulice 0 až 7, ne '" + TerminalSafe(*raw.aisle) + "'";
  }
  if (raw.jobs) {
    // "--jobs 0" is refused although 0 is the field's default: leaving the choice to the run is
    // done by omitting the option.
    const auto jobs = WholeNumber(*raw.jobs, 1, std::numeric_limits<int>::max());
    if (!jobs)
      return "--jobs čeká celé číslo od 1, ne '" + TerminalSafe(*raw.jobs) + "'";
    raw.options.jobs = *jobs;
  }
  if (raw.shortestEffort) {
    // Beyond a thousand times the default a search of a large batch runs for hours.
    const auto effort = WholeNumber(*raw.shortestEffort, 0, kMaxShortestEffort);
    if (!effort)
      return "--shortest-effort čeká celé číslo 0 až 1000, ne '" +
             TerminalSafe(*raw.shortestEffort) + "'";
    raw.options.shortestEffort = *effort;
  }
  return CheckDayNumbers(raw);
}

// A day run shows its tours unless --tour K picks one of them for another view; the tours view
// belongs to a day run.
std::optional<std::string> CombineDayRun(RawOptions& raw, const CLI::App& app) {
  CliOptions& o = raw.options;
  // --aisle counts as a choice of view, since Combine has already turned it into the aisle view;
  // otherwise the default for day runs would overwrite that.
  const bool viewGiven = app.count("--view") > 0 || app.count("--aisle") > 0;
  if (!o.DayRun()) {
    if (o.view == ViewKind::Tours)
      return std::string("--view tours") + kDayRunOnly;
    return std::nullopt;
  }
  // With only a cap given, the table of tours is shown; with "--tour 3" added, the summary of tour
  // 3.
  if (!viewGiven)
    o.view = o.tour > 0 ? ViewKind::Summary : ViewKind::Tours;
  if (o.view == ViewKind::Tours && o.tour > 0)
    return "--view tours ukazuje celý den; s --tour K vyberte jiný pohled";
  if (!o.toursDir.empty() && o.workbooks.size() > 1)
    return "--tours-dir zapisuje trasy jednoho sešitu; s více sešity ho vynechte";
  // Needs its own test because the tours view is allowed without --tour, and the next check would
  // let a picture through with it.
  if (raw.picture && o.tour == 0)
    return "--picture v denním běhu kreslí jednu trasu: přidejte --tour K";
  if (o.view != ViewKind::Tours && o.tour == 0)
    return "--view " + raw.view + " v denním běhu ukazuje jednu trasu: přidejte --tour K";
  return std::nullopt;
}

// Combinations that no single option can check.
std::optional<std::string> Combine(RawOptions& raw, const CLI::App& app,
                                   const std::optional<int>& aisle) {
  CliOptions& o = raw.options;
  // at() does not throw here: CheckNames has already accepted both texts.
  o.format = FormatNames().at(raw.format);
  o.pickerOrder = OrderNames().at(raw.order);
  if (const auto compact = CompactAisle(raw.view)) {
    // "--view aisle3 --aisle 3" says the same thing twice and passes; with --aisle 4 the two
    // contradict each other.
    if (aisle && *aisle != *compact) {
      return "--view " + raw.view + " a --aisle " + std::to_string(*aisle) + " si odporují";
    }
    // The short form is no key of ViewNames, so it has to be finished here, before the lookup with
    // at() further down, which would throw.
    o.view = ViewKind::Aisle;
    o.aisle = *compact;
    return std::nullopt;
  }
  const bool viewGiven = app.count("--view") > 0;
  o.view = ViewNames().at(raw.view);
  if (aisle) {
    // A number alone selects the aisle view. The test for a typed --view is needed because the
    // default "summary" would otherwise count as a conflicting choice.
    if (viewGiven && o.view != ViewKind::Aisle)
      return "--aisle patří k --view aisle";
    o.view = ViewKind::Aisle;
    o.aisle = *aisle;
  }
  return std::nullopt;
}

// --output FILE: the format of its extension, which --format, where given, must not contradict;
// a .csv takes its dialect from --format. "-" is standard output.
std::optional<std::string> CheckOutput(RawOptions& raw, const CLI::App& app) {
  CliOptions& o = raw.options;
  // With "-" the format chosen by --format stays in force, as there is no extension to read.
  if (!raw.output || *raw.output == kStandardInputName)
    return std::nullopt;
  const std::string& path = *raw.output;
  if (path.empty())
    return "--output čeká název souboru, nebo - pro standardní výstup";
  // At this point o.format still holds what --format named, or the default text, and serves as the
  // hint for the CSV dialect.
  const std::optional<OutputFormat> format = FileFormatOf(path, o.format);
  if (!format) {
    return "--output '" + TerminalSafe(path) +
           "': neznámá přípona; použijte .txt, .tsv, .csv, .xlsx, .json, nebo .pdf s --view "
           "picker";
  }
  // Only a typed --format can contradict the extension; the default text would otherwise clash
  // with every .xlsx.
  if (app.count("--format") > 0 && !FormatsAgree(o.format, *format))
    return "--format " + raw.format + " a --output '" + TerminalSafe(path) + "' si odporují";
  // The view is final by now, including the changes of CombineDayRun.
  if (*format == OutputFormat::Pdf && o.view != ViewKind::Picker)
    return "--output '" + TerminalSafe(path) +
           "': PDF je tištěný seznam pro obsluhu, patří k --view picker";
  if (*format == OutputFormat::Pdf && o.workbooks.size() > 1)
    return "tištěný seznam pro obsluhu (--output .pdf) je vždy jen pro jeden sešit";
  // From here on the format is that of the file. CheckViewOptions relies on this when it tests for
  // JSON and PDF.
  o.format = *format;
  o.output = path;
  return std::nullopt;
}

// The map is one batch's: with several workbooks there is no one file for it.
std::optional<std::string> CheckPicture(RawOptions& raw) {
  CliOptions& o = raw.options;
  if (!raw.picture) {
    if (o.pictureShortest)
      return "--picture-shortest patří k --picture";
    return std::nullopt;
  }
  if (raw.picture->empty())
    return "--picture čeká název souboru";
  if (!IsPictureExtension(*raw.picture))
    return PictureExtensionError(*raw.picture);
  if (o.workbooks.size() > 1)
    return "--picture kreslí mapu jednoho sešitu; s více sešity ji vynechte";
  // Stored only after the name has passed, so CheckWrittenFiles can take an empty text as "no
  // picture".
  o.picture = *raw.picture;
  return std::nullopt;
}

// Options that belong to another view, checked once the format is known (JSON holds every view).
std::optional<std::string> CheckViewOptions(const RawOptions& raw, const CLI::App& app) {
  const CliOptions& o = raw.options;
  // count() is needed because an explicit "--order route" leaves the same value as the default.
  if (app.count("--order") > 0 && o.view != ViewKind::Picker && o.format != OutputFormat::Json)
    return "--order patří k --view picker";
  const bool roundTripApplies =
      o.view == ViewKind::Shortest ||
      (o.view == ViewKind::Picker && o.pickerOrder == PickerOrder::Shortest);
  if (o.roundTrip && !roundTripApplies && o.format != OutputFormat::Json)
    return "--round-trip patří k --view shortest nebo k --view picker --order shortest";
  // Testing the format is enough: CheckOutput lets PDF through only with the picker view. Unlike
  // the two checks above, JSON is no exception here.
  if (o.barcodes && o.format != OutputFormat::Pdf)
    return "--barcodes patří k --view picker --output SOUBOR.pdf";
  // Comes after the check of use, so a misplaced --barcodes is reported as such even in a build
  // that cannot print them.
  if (o.barcodes && !BarcodesAvailable())
    return "--barcodes: tento TRASOR je sestaven bez knihovny libzint, čárové kódy netiskne";
  return std::nullopt;
}

// Standard input read as the workbook "-" may be a file redirected from the disk
// ("< davka.csv"): writing into that file destroys the batch as surely as naming it.
bool IsStandardInputFile(const std::string& path) {
  struct stat input {};
  struct stat written {};
  // Device and inode together identify a file under whatever path or link it is named. A terminal
  // or a pipe is not a regular file, and a target that does not exist yet fails stat; both give
  // false.
  return ::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode) &&
         ::stat(path.c_str(), &written) == 0 && written.st_dev == input.st_dev &&
         written.st_ino == input.st_ino;
}

// A file the run writes must be neither a workbook it reads nor the other file it writes.
std::optional<std::string> CheckWrittenFiles(const CliOptions& o) {
  // Words the workbook that would be lost, or gives nothing. "-" is no path and is compared
  // through the open descriptor, other names through SameFile.
  const auto overwrites = [&o](const std::string& written) -> std::optional<std::string> {
    for (const std::string& workbook : o.workbooks) {
      if (workbook == kStandardInputName && IsStandardInputFile(written))
        return std::string("sešit ze standardního vstupu");
      if (workbook != kStandardInputName && SameFile(written, workbook))
        return "sešit '" + TerminalSafe(workbook) + "'";
    }
    return std::nullopt;
  };
  if (!o.output.empty()) {
    if (const auto workbook = overwrites(o.output))
      return "--output '" + TerminalSafe(o.output) + "' by přepsal " + *workbook;
  }
  if (!o.picture.empty()) {
    if (const auto workbook = overwrites(o.picture))
      return "--picture '" + TerminalSafe(o.picture) + "' by přepsal " + *workbook;
  }
  // Two results written to one path would leave only one of them.
  if (!o.output.empty() && !o.picture.empty() && SameFile(o.output, o.picture))
    return "--output a --picture míří do téhož souboru '" + TerminalSafe(o.output) + "'";
  return std::nullopt;
}

std::optional<std::string> CheckWorkbooks(const std::vector<std::string>& workbooks) {
  if (workbooks.empty())
    return "chybí sešit: zadejte cestu k sešitu, nebo - pro standardní vstup";
  // Standard input can be read through once; a second "-" would find it at its end.
  if (std::count(workbooks.begin(), workbooks.end(), kStandardInputName) > 1)
    return "standardní vstup (-) lze jako sešit uvést jen jednou";
  return std::nullopt;
}

std::string VersionText() {
  return std::string("trasor-cli ") + kVersion + "\n";
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out) {
  // min(argc, 1) skips the program's name, yet stays within the array when argc is 0.
  const FirstLook look = LookFirst(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  if (look.help || look.version) {
    out << (look.help ? HelpText() : VersionText());
    return Answered{0, look.quiet};
  }
  // Takes json and quiet from the first scan, because after a failed parse the raw record may be
  // filled only in part.
  const auto failed = [&look](std::string message) {
    return UsageError{std::move(message), look.json, look.quiet};
  };
  CLI::App app{"", "trasor-cli"};
  RawOptions raw;
  DeclareOptions(app, raw);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // An unknown option goes first even when CLI11 complains of something else, since it may be
    // what upset the rest of the line.
    if (const auto unknown = UnknownOption(app.remaining()))
      return failed(*unknown);
    return failed(Worded(error));
  }
  // -h or -V inside a cluster of short flags ("-qh") reaches CLI11 only.
  if (raw.help || raw.version) {
    out << (raw.help ? HelpText() : VersionText());
    return Answered{0, raw.options.quiet};
  }
  std::optional<int> aisle;
  // Extras are allowed, so a line with an unknown option can parse without an exception; it is
  // caught here, before any value is judged.
  std::optional<std::string> problem = UnknownOption(app.remaining());
  if (!problem)
    problem = ValueMissing(app, raw);
  if (!problem)
    problem = CheckNames(raw);
  if (!problem)
    problem = CheckNumbers(raw, aisle);
  if (!problem)
    problem = Combine(raw, app, aisle);
  if (!problem)
    problem = CombineDayRun(raw, app);
  if (!problem)
    problem = CheckWorkbooks(raw.options.workbooks);
  if (!problem)
    problem = CheckOutput(raw, app);
  if (!problem)
    problem = CheckPicture(raw);
  if (!problem)
    problem = CheckViewOptions(raw, app);
  // Runs last because it compares the output and picture paths, which CheckOutput and CheckPicture
  // store only once they are accepted.
  if (!problem)
    problem = CheckWrittenFiles(raw.options);
  if (problem)
    return failed(*problem);
  // Only the converted options leave; the raw texts end with this call.
  return raw.options;
}

}  // namespace trasor::cli
