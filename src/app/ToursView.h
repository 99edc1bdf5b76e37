#pragma once

#include <string>

#include "app/DayRun.h"
#include "app/GridView.h"

namespace trasor {

// "Trasy": one row per tour of a day run (TRASA, OBJEDNÁVKY, POZICE, ŘÁDKY, KUSŮ, DÉLKA [m],
// NÁROČNOST [min], VYUŽITÍ [%], NAD LIMIT). Empty (one empty row) when the split did not run.
GridView ToursView(const DayRun& run);

// The summary under the table: the tours and their total effort, against first come, first
// served (tours, minutes, the saving in per cent) and one tour per order; a line per item.
std::string ToursSummaryText(const DayRun& run);

// The Czech name of a cap as the tours table shows it ("minuty", "pozice", "palety").
std::string CapCaption(const std::string& capName);

// Minutes to a tenth, with the decimal comma.
std::string TenthsText(long double value);

}  // namespace trasor
