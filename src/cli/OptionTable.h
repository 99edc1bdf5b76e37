#pragma once

#include <string>
#include <vector>

namespace trasor::cli {

enum class OptionId {
  Speed,
  TimePerPosition,
  PalletChange,
  PositionsPerPallet,
  Encoding,
  View,
  Aisle,
  Format,
  Output,
  Picture,
  PictureShortest,
  Order,
  RoundTrip,
  Barcodes,
  ShortestEffort,
  TourMaxMinutes,
  TourMaxPositions,
  TourMaxPallets,
  Tour,
  ToursDir,
  ToursEffort,
  Jobs,
  Quiet,
  Help,
  Version
};

// One option of trasor-cli as the parser declares it and the help describes it.
struct OptionSpec {
  OptionId id;
  std::vector<std::string> names;  // with their dashes, the short or first name first
  const char* value;               // placeholder of its value in the help; nullptr: a flag
  const char* help;                // Czech, one sentence without a final full stop
};

// Every option, in the order of the help.
const std::vector<OptionSpec>& Options();

// "--v, --speed" or "--v,--speed" (CLI11's form).
std::string JoinedNames(const OptionSpec& option, const std::string& separator);

}  // namespace trasor::cli
