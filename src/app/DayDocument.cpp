/*
 * Turns a DayRun into the JSON object that describes it, for runs that failed as well as for those
 * that ended with a plan. DayDocument adds the keys in a fixed order and leaves the nested parts
 * to small helpers that read the run and change nothing. A run without a plan keeps the same keys:
 * tours is an empty array, while the total effort and both baselines are null.
 */
#include "app/DayDocument.h"

#include <cmath>

#include "app/RunDocument.h"
#include "data/NumberText.h"

namespace trasor {
namespace {

using Json = JsonValue;

Json Texts(const std::vector<std::string>& texts) {
  Json array = Json::MakeArray();
  for (const std::string& text : texts)
    array.Push(Json::String(text));
  return array;
}

// An unset cap becomes null, which keeps it apart from a cap of 0. Minutes are written as a real
// number, positions and pallets as integers.
Json CapsPart(const TourCaps& caps) {
  return Json::MakeObject(
      {{cap_names::kMinutes, caps.minutes ? Json::Real(*caps.minutes) : Json::Null()},
       {cap_names::kPositions, caps.positions ? Json::Int(*caps.positions) : Json::Null()},
       {cap_names::kPallets, caps.pallets ? Json::Int(*caps.pallets) : Json::Null()}});
}

// Here ok is true for Imported alone. RunDay goes on to the split after a Warning too, so a
// document may hold ok false together with tours.
Json ImportPart(const DayRun& run) {
  return Json::MakeObject({{"ok", Json::Bool(run.importKind == ImportOutcome::Kind::Imported)},
                           {"message", Json::String(run.importMessage)},
                           {"rows", Json::Int(static_cast<long long>(run.gridRows))},
                           {"lines", Json::Int(run.lines)},
                           {"notes", RowNotesJson(run.notes)}});
}

// The entries of tour.orders are indexes into run.day.orders, so the tour must come from the plan
// made for this same day. The index passed in is 0-based and the tour number written is one
// higher: index 0 becomes tour 1.
Json TourPart(const DayRun& run, const PricedTour& tour, std::size_t index) {
  std::vector<std::string> orders;
  for (const int order : tour.orders)
    orders.push_back(run.day.orders[static_cast<std::size_t>(order)].number);
  // The bound down and the gap up, so that what the document says stays proven.
  Json bound = Json::Null();
  // A bound of 412.378 m is written as 412.37; the nearest value, 412.38, would claim more than
  // was proven.
  if (tour.lowerBoundM)
    bound = Json::Real(std::floor(static_cast<long double>(*tour.lowerBoundM) * 100) / 100);
  Json gap = Json::Null();
  // A gap of 2.341 % is written as 2.35, never as less than the computed gap.
  if (tour.gapPct)
    gap = Json::Real(std::ceil(static_cast<long double>(*tour.gapPct) * 100) / 100);
  return Json::MakeObject({{"tour", Json::Int(static_cast<long long>(index) + 1)},
                           {"orders", Texts(orders)},
                           {"lines", Json::Int(tour.lines)},
                           {"pieces", Json::Real(tour.pieces)},
                           {"positions", Json::Int(tour.positions)},
                           {"length_m", Json::Int(tour.lengthM)},
                           {"lower_bound_m", std::move(bound)},
                           {"gap_pct", std::move(gap)},
                           {"effort_min", Json::Real(tour.effortMin)},
                           {"over_cap", tour.overCap ? Json::String(*tour.overCap) : Json::Null()},
                           {"route", Texts(tour.route)},
                           {"not_on_route", Texts(tour.notOnRoute)}});
}

Json BaselinePart(const std::optional<DayPlan>& plan, bool firstCome) {
  if (!plan)
    return Json::Null();
  const BaselineTotal& total = firstCome ? plan->firstComeFirstServed : plan->onePerOrder;
  return Json::MakeObject(
      {{"tours", Json::Int(total.tours)}, {"total_effort_min", Json::Real(total.totalEffortMin)}});
}

}  // namespace

JsonValue DayDocument(const DayRun& run) {
  Json doc = Json::MakeObject();
  doc.Add("schema", Json::String(kDayDocumentSchema));
  doc.Add("workbook", Json::String(run.workbook));
  doc.Add("parameters", Json::MakeObject({{"v", Json::String(run.params.v)},
                                          {"U", Json::String(run.params.U)},
                                          {"W", Json::String(run.params.W)},
                                          {"q", Json::String(run.params.q)}}));
  doc.Add("caps", CapsPart(run.caps));
  doc.Add("import", ImportPart(run));
  Json tours = Json::MakeArray();
  if (run.plan) {
    for (std::size_t t = 0; t < run.plan->tours.size(); ++t)
      tours.Push(TourPart(run, run.plan->tours[t], t));
  }
  doc.Add("tours", std::move(tours));
  doc.Add("total_effort_min", run.plan ? Json::Real(run.plan->totalEffortMin) : Json::Null());
  doc.Add("fcfs", BaselinePart(run.plan, true));
  doc.Add("one_per_order", BaselinePart(run.plan, false));
  // Testing the plan first guards the access to its flag; a run without a plan reports false here,
  // not null.
  doc.Add("stopped_early", Json::Bool(run.plan && run.plan->stoppedEarly));
  doc.Add("messages", Texts(run.messages));
  doc.Add("error", run.error ? Json::String(*run.error) : Json::Null());
  // Scaling by 1000 around the rounding keeps milliseconds: 1.23456 s becomes 1234.56, then 1235,
  // then 1.235.
  doc.Add("elapsed_s",
          Json::Real(RoundHalfEven(static_cast<long double>(run.elapsedSeconds) * 1000) / 1000));
  return doc;
}

}  // namespace trasor
