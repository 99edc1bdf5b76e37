#pragma once

#include "app/GridView.h"
#include "app/PlanRun.h"
#include "planner/TPlanner.h"

namespace trasor::cli {

// Who reads the summary.
enum class SummaryFor {
  // A person: each result in one cell as the window's fields show it ("782 m", "0,004 sekund",
  // "47 m (6 %)"); what the run did not reach reads "-".
  Reading,
  // A program (TSV, CSV, .xlsx): one number per row, typed as a number, its unit in the item's
  // caption ("Délka trasy [m]" → 782); a result the run did not reach is an empty cell.
  Programs,
};

// The default view: one row per result, a Czech caption in the window's words ("Délka trasy",
// "Náročnost dávky", "Čas výpočtu") and its value.
GridView SummaryView(const PlanRun& run, const TPlanner& planner,
                     SummaryFor reader = SummaryFor::Reading);

}  // namespace trasor::cli
