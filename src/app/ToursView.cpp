/*
 * Turns a day run into what the user reads about it: a grid with one row of finished texts per
 * tour, and a few lines that set the plan against two simpler splits of the same day. Both start
 * from the run's optional plan and cope with its absence, the grid with a blank row, the summary
 * with an empty text. Minutes and savings pass through one shared rounding to tenths, so table and
 * summary show the same effort alike.
 */
#include "app/ToursView.h"

#include <cmath>

#include "data/NumberText.h"
#include "tours/TourCaps.h"

namespace trasor {

std::string TenthsText(long double value) {
  return FormatReal(RoundHalfEven(value * 10) / 10);
}

std::string CapCaption(const std::string& capName) {
  if (capName == cap_names::kMinutes)
    return "minuty";
  if (capName == cap_names::kPositions)
    return "pozice";
  if (capName == cap_names::kPallets)
    return "palety";
  // A name outside these three is shown as it stands.
  return capName;
}

GridView ToursView(const DayRun& run) {
  GridView view;
  view.name = "Trasy";
  view.headers = {"TRASA",     "OBJEDNÁVKY",      "POZICE",      "ŘÁDKY",    "KUSŮ",
                  "DÉLKA [m]", "NÁROČNOST [min]", "VYUŽITÍ [%]", "NAD LIMIT"};
  view.columnTypes = {NumberCell(), kTextCell,    NumberCell(), NumberCell(), NumberCell(),
                      NumberCell(), NumberCell(), NumberCell(), kTextCell};
  if (run.plan) {
    const float q = TourEffort::Of(run.params).q;
    for (std::size_t t = 0; t < run.plan->tours.size(); ++t) {
      const PricedTour& tour = run.plan->tours[t];
      // A fraction turned into per cent and later rounded to a whole: 0.874 shows as 87.
      const long double share = CapShare(run.caps, {tour.effortMin, tour.positions, q}) * 100;
      view.rows.push_back(
          {FormatInt(static_cast<long long>(t) + 1),
           FormatInt(static_cast<long long>(tour.orders.size())) + ": " + ShortOrderList(run, tour),
           FormatInt(tour.positions), FormatInt(tour.lines), FormatReal(tour.pieces),
           FormatInt(tour.lengthM), TenthsText(tour.effortMin),
           FormatInt(static_cast<long long>(std::llround(share))),
           tour.overCap ? "nad limit: " + CapCaption(*tour.overCap) : ""});
    }
  }
  // Also covers a plan without tours; the blank row has one cell per header.
  if (view.rows.empty())
    view.rows.emplace_back(view.headers.size());
  return view;
}

std::string ToursSummaryText(const DayRun& run) {
  if (!run.plan)
    return {};
  const DayPlan& plan = *run.plan;
  // Saving in per cent of the other split: 80 minutes against 100 give (1 - 0.8) * 100 = 20. A
  // costlier plan gives a negative number; a total of zero cannot be divided by and shows a dash.
  const auto saved = [&plan](long double against) {
    return against > 0 ? TenthsText((1 - plan.totalEffortMin / against) * 100) + " %" : "-";
  };
  std::string text = "\nTras: " + FormatInt(static_cast<long long>(plan.tours.size())) +
                     ", celková náročnost " + TenthsText(plan.totalEffortMin) + " min\n";
  text += "Podle pořadí objednávek: " + FormatInt(plan.firstComeFirstServed.tours) + " tras, " +
          TenthsText(plan.firstComeFirstServed.totalEffortMin) + " min, ušetřeno " +
          saved(plan.firstComeFirstServed.totalEffortMin) + "\n";
  text += "Trasa na každou objednávku: " + FormatInt(plan.onePerOrder.tours) + " tras, " +
          TenthsText(plan.onePerOrder.totalEffortMin) + " min, ušetřeno " +
          saved(plan.onePerOrder.totalEffortMin) + "\n";
  if (plan.stoppedEarly)
    text += "Hledání bylo přerušeno: nejlepší rozdělení nalezené do té doby.\n";
  return text;
}

}  // namespace trasor
