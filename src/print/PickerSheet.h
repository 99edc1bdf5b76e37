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
  std::string poradi;  // the place of its position in the list: 1 for the first position visited
  std::string adresa;
  std::string objednavka;
  std::string pnc;
  std::string popis;
  std::string kusu;
};

// The figures of the header on the first page; the caller knows which route the list follows.
struct PickerFacts {
  std::string workbook;   // shown as its file name
  std::string printedAt;  // e.g. PrintedAtNow()
  std::string routeName;  // the route that orders the list, e.g. "optimální trasa"; may be empty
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

// The sheet for batch lines already in the order of the walk (the route order the route command
// leaves, or LinesInPathOrder for the shortest route). Consecutive lines at one address form one
// position: they share their POŘADÍ, which counts the positions from 1, and the printed list
// keeps them together on one page.
PickerSheet PickerSheetOf(const TSeznamd& linesInOrder, PickerFacts facts);

// The local date and time as the header shows it: "5. 3. 2024 14:30".
std::string PrintedAtNow();

}  // namespace trasor
