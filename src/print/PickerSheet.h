#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/uData.h"
#include "planner/EffortParams.h"

namespace trasor {

// What the printed picker list says, before any page exists.

// One batch line as the picker reads it.
struct PickerRow {
  std::string poradi;  // the number the route map shows at its position (PickerNumbers)
  std::string adresa;
  std::string objednavka;
  std::string pnc;
  std::string popis;
  std::string kusu;
};

// The figures of the header on the first page; the caller knows which route the list follows.
// The names the header gives the route that orders the list, as the window's commands call them.
inline constexpr const char* kPlannedRouteName = "optimální cesta";
inline constexpr const char* kShortestOpenName = "nejkratší trasa bez návratu";
inline constexpr const char* kShortestRoundTripName = "nejkratší trasa s návratem na start";

struct PickerFacts {
  std::string workbook;   // shown as its file name
  std::string printedAt;  // e.g. PrintedAtNow()
  std::string routeName;  // the route that orders the list (one of the names above); may be empty
  std::optional<long long> routeLengthM;
  std::optional<float> effortMin;
  EffortParams params;
};

struct PickerSheet {
  PickerFacts facts;
  std::vector<PickerRow> rows;  // in the order of the walk
  std::size_t orders = 0;       // distinct order numbers
  std::size_t positions = 0;    // distinct addresses
};

// Which numbers the list's POŘADÍ column prints: the ones the route map in the header shows at
// each position, so that the picker finds a row's stop on the map.
enum class PickerNumbers {
  // The planner's route: the line's Poradi, the place of its position on the route (end nodes
  // take places too, so the numbers have gaps); a line off the route gets a dash.
  RoutePlaces,
  // A shortest route: the positions counted from 1 in the order the walk serves them, as the
  // map numbers that route's stops.
  WalkOrder,
};

// The sheet for batch lines already in the order of the walk (the route order the route command
// leaves, or LinesInPathOrder for the shortest route). Consecutive lines at one address form one
// position: they share their POŘADÍ, and the printed list keeps them together on one page.
PickerSheet PickerSheetOf(const TSeznamd& linesInOrder, PickerFacts facts, PickerNumbers numbers);

// The local date and time as the header shows it: "5. 3. 2024 14:30".
std::string PrintedAtNow();

}  // namespace trasor
