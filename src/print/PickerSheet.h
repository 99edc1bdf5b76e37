#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/RowNote.h"
#include "data/uData.h"
#include "planner/EffortParams.h"

namespace trasor {

// What the printed picker list says, before any page exists.

// One batch line as the picker reads it.
struct PickerRow {
  // ZAST.: the stop's number along the walk, 1, 2, 3 … without gaps; empty for a line whose
  // position the walk does not reach.
  std::string stop;
  std::string poradi;  // POŘADÍ: the position's place on the planner's route, as the grid shows it
  std::string adresa;
  std::string objednavka;
  std::string pnc;
  std::string popis;
  std::string kusu;
  std::string flag;  // POZOR: what the batch check says of the line; empty for a sound line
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
  // Beside the title where one print job holds the lists of several tours ("trasa 3 z 7"), so
  // that the stack of paper parts at a glance; empty otherwise.
  std::string caption;
  std::optional<long long> routeLengthM;
  std::optional<float> effortMin;
  EffortParams params;
};

// The end of the list: what the picker counts off before signing.
struct PickerTotals {
  std::size_t stops = 0;
  std::size_t lines = 0;
  long long pieces = 0;                // of the lines whose pieces are a positive whole number
  std::size_t linesWithoutPieces = 0;  // the others, which the sum leaves out
  std::size_t orders = 0;
};

struct PickerSheet {
  PickerFacts facts;
  std::vector<PickerRow> rows;      // the stops' lines, in the order of the walk
  std::vector<PickerRow> offRoute;  // lines whose position the walk does not reach
  std::size_t orders = 0;           // distinct order numbers
  std::size_t positions = 0;        // distinct addresses
  std::size_t flagged = 0;          // lines with a POZOR mark, off the route included
  PickerTotals totals;
  // In every page's footer: the same lines give the same identifier, whatever order and walk.
  std::string batchId;
};

// Whether the walk reaches (serves) a batch position.
using ServedPosition = std::function<bool(const std::string& address)>;

// The sheet for batch lines already in the order of the walk (the route order the route command
// leaves, or LinesInPathOrder for the shortest route). Consecutive lines at one address form one
// stop: they share their number, and the printed list keeps them together on one page. Lines at
// a position the walk does not serve go to `offRoute`, unnumbered. `notes` are the batch check's
// of the workbook the lines came from: a note flags every line with its address and order number
// (a duplicate flags each of its copies).
PickerSheet PickerSheetOf(const TSeznamd& linesInOrder, PickerFacts facts,
                          const ServedPosition& served, const std::vector<RowNote>& notes = {});

// The positions the planner's route reaches: those whose lines' Poradi holds a route place.
ServedPosition ServedOnPlannedRoute(const TSeznamd& lines);

// A short checksum of the batch lines ("3F2A-91C0"): the lines' fields, independent of their
// order, so that the route and a shortest route of one batch print the same identifier.
std::string BatchChecksum(const TSeznamd& lines);

// The local date and time as the header shows it: "5. 3. 2024 14:30".
std::string PrintedAtNow();

}  // namespace trasor
