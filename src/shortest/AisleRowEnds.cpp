#include "shortest/AisleRowEnds.h"

#include "data/CompilerWorkarounds.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

constexpr int kHighestRackRow = 22;

std::string TwoDigitRow(int row) {
  TRASOR_GCC12_FALSE_RESTRICT_BEGIN
  return row < 10 ? "0" + FormatInt(row) : FormatInt(row);
  TRASOR_GCC12_FALSE_RESTRICT_END
}

}  // namespace

AisleRowEnds AisleRowEndsAt(int row, int slot) {
  const std::string rowText = TwoDigitRow(row);
  const std::string slotText = TwoCharSlot(slot);
  // Rack row 1 starts three sections later than its neighbour and rack row 19 is shorter; their
  // end places sit where the map puts the row's first and last aisle places.
  std::string lowSection = "01";
  std::string highSection = "29";
  if (row == 1) {
    lowSection = "04";
    highSection = "32";
  } else if (row == 19) {
    highSection = "26";
  }
  return {rowText + "-" + lowSection + "-" + slotText + "a",
          rowText + "-" + highSection + "-" + slotText + "c"};
}

std::vector<int> AisleRackRows() {
  std::vector<int> rows;
  for (int row = 1; row <= kHighestRackRow; ++row) {
    if (AisleOfRowNumber(row) != 0)
      rows.push_back(row);
  }
  return rows;
}

}  // namespace trasor
