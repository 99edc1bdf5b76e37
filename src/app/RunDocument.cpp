/*
 * Builds the JSON document of a run, and the one for a run that failed early. RunDocument adds the
 * keys in a fixed order and leaves the nested values to part functions that read the PlanRun or
 * the planner. Single values and short lists are taken at once, while the long lists hold
 * references and are read only when the document is written, so run and planner must stay alive
 * and unchanged until then. ErrorDocument spells out the same top-level keys by itself, so a key
 * added to one must be added to the other.
 */
#include "app/RunDocument.h"

#include "data/NumberText.h"
#include "shortest/ShortestGap.h"

namespace trasor {
namespace {

using Json = JsonValue;

Json Text(const std::string& text) {
  return Json::String(text);
}

}  // namespace

// Builds every item at once and through Text, where NotesPart makes the same items during writing.
// Both produce the shape of import.notes, so a key changed in one has to change in the other.
JsonValue RowNotesJson(const std::vector<RowNote>& notes) {
  Json list = Json::MakeArray();
  for (const RowNote& note : notes) {
    list.Push(Json::MakeObject({{"row", note.row ? Json::Int(*note.row) : Json::Null()},
                                {"row_last", note.row ? Json::Int(note.LastRow()) : Json::Null()},
                                {"address", Text(note.address)},
                                {"order", Text(note.order)},
                                {"kind", Text(JsonName(note.kind))},
                                {"reason", Text(note.reason)}}));
  }
  return list;
}

namespace {

// The long lists are made item by item as they are written (ArrayOf): their texts are referred
// to, and the document is written while the run and the planner live.
Json NotesPart(const std::vector<RowNote>& notes) {
  // The count is fixed here but the items are read later: the vector must neither shrink nor be
  // replaced before the document is written.
  return Json::ArrayOf(notes.size(), [&notes](std::size_t i) {
    const RowNote& note = notes[i];
    return Json::MakeObject({{"row", note.row ? Json::Int(*note.row) : Json::Null()},
                             {"row_last", note.row ? Json::Int(note.LastRow()) : Json::Null()},
                             {"address", Json::StringOf(note.address)},
                             {"order", Json::StringOf(note.order)},
                             {"kind", Text(JsonName(note.kind))},
                             {"reason", Json::StringOf(note.reason)}});
  });
}

Json ImportPart(const PlanRun& run, const TPlanner& planner) {
  // `ok` is true for a full import only. A run with refused rows gives false here although the
  // rows taken are still planned, so `lines` can be above zero beside it.
  return Json::MakeObject({{"ok", Json::Bool(run.importKind == ImportOutcome::Kind::Imported)},
                           {"message", Text(run.importMessage)},
                           {"rows", Json::Int(static_cast<long long>(run.gridRows))},
                           {"lines", Json::Int(planner.BatchLines().Count())},
                           {"notes", NotesPart(run.notes)}});
}

Json ParametersPart(const EffortParams& p) {
  return Json::MakeObject({{"v", Text(p.v)}, {"U", Text(p.U)}, {"W", Text(p.W)}, {"q", Text(p.q)}});
}

Json RoutePart(const PlanRun& run) {
  // No route, whether the import failed, the route command was refused or an error ended it, gives
  // an empty list rather than null, so a reader finds an array in each case.
  if (!run.route)
    return Json::MakeArray();
  const std::vector<TPozice>& route = run.route->route;
  // Capturing the local reference binds the lambda to the vector inside `run`, which outlives this
  // call. Were `route` a copy, the lambda would refer to a dead local by the time the items are
  // made.
  return Json::ArrayOf(route.size(), [&route](std::size_t i) {
    const TPozice& p = route[i];
    return Json::MakeObject({{"Pozice", Json::StringOf(p.Pozice)},
                             {"Hranicni", Json::StringOf(p.Hranicni)},
                             {"Ulice", Json::StringOf(p.Ulice)},
                             {"Pred", Json::StringOf(p.Pred)},
                             {"Po", Json::StringOf(p.Po)}});
  });
}

// Only a ranked list counts: after a refusal or an error the window shows no savings.
Json OrdersPart(const PlanRun& run, const TPlanner& planner) {
  if (!run.ordersRanked)
    return Json::MakeArray();
  // These are the planner's own records, not a copy in the run: ranking again before the document
  // is written would change what it lists.
  const std::vector<TObjednavka>& orders = planner.Orders().Records();
  return Json::ArrayOf(orders.size(), [&orders](std::size_t i) {
    return Json::MakeObject({{"Objednavka", Json::StringOf(orders[i].Objednavka)},
                             {"Uspora", Json::StringOf(orders[i].Uspora)}});
  });
}

// The lines' texts are referred to, not copied: a batch of long descriptions is not held twice.
Json BatchLinesPart(const TPlanner& planner) {
  const std::vector<TData>& lines = planner.BatchLines().Lines();
  return Json::ArrayOf(lines.size(), [&lines](std::size_t i) {
    const TData& d = lines[i];
    return Json::MakeObject({{"Objednavka", Json::StringOf(d.Objednavka)},
                             {"Adresa", Json::StringOf(d.Adresa)},
                             {"Pnc", Json::StringOf(d.Pnc)},
                             {"Popis", Json::StringOf(d.Popis)},
                             {"Kusu", Json::StringOf(d.Kusu)},
                             {"Poradi", Json::StringOf(d.Poradi)},
                             {"Test", Json::StringOf(d.Test)}});
  });
}

// Unlike the ArrayOf lists, this one is complete on return, which suits the short lists of
// messages and addresses.
Json Texts(const std::vector<std::string>& texts) {
  Json array = Json::MakeArray();
  for (const auto& text : texts)
    array.Push(Text(text));
  return array;
}

Json NotOnRoutePart(const PlanRun& run) {
  return run.route ? Texts(run.route->notOnRoute) : Json::MakeArray();
}

// A half goes to the even metre: 12.5 gives 12 and 13.5 gives 14.
long long WholeMetres(float metres) {
  return static_cast<long long>(RoundHalfEven(static_cast<long double>(metres)));
}

Json PathPart(const ShortestPath& path) {
  Json route = Json::MakeArray();
  for (const ShortestStop& stop : path.stops)
    route.Push(Text(stop.pozice));
  // What is proven, in the digits a reader needs: the bound down to the centimetre, the gap up to
  // a hundredth of a per cent, so both stay proven.
  const auto bound = LowerBoundDownM(path);
  // Either value can be missing, and is then written as null, so a reader must not take null for a
  // bound or a gap of zero.
  const auto gap = GapPercentUp(path, 2);
  return Json::MakeObject({{"length_m", Json::Int(path.lengthM)},
                           {"exact", Json::Bool(path.exact)},
                           {"lower_bound_m", bound ? Json::Real(*bound) : Json::Null()},
                           {"gap_pct", gap ? Json::Real(*gap) : Json::Null()},
                           {"effort_min", Json::Real(path.effortMin)},
                           {"route", std::move(route)}});
}

Json ShortestPart(const PlanRun& run) {
  if (!run.shortest)
    return Json::Null();
  Json roundTrip = PathPart(run.shortest->roundTrip);
  // Only the round trip carries this key, added after those shared with the open path, so that the
  // planner's walk can be compared with the shortest one over the same kind of trip.
  roundTrip.Add("planned_round_trip_m", Json::Int(WholeMetres(run.shortest->plannedRoundTripM)));
  return Json::MakeObject({{"open", PathPart(run.shortest->open)}, {"round_trip", roundTrip}});
}

// Seconds to the thousandth, as the window's timer shows them.
Json Seconds(double seconds) {
  // 1.23456 s becomes 1234.56, is rounded to 1235 and written as 1.235.
  return Json::Real(RoundHalfEven(static_cast<long double>(seconds) * 1000) / 1000);
}

}  // namespace

JsonValue RunDocument(const PlanRun& run, const TPlanner& planner,
                      const std::optional<std::string>& picture) {
  Json doc = Json::MakeObject();
  doc.Add("schema", Text(kRunDocumentSchema));
  doc.Add("workbook", Text(run.workbook));
  doc.Add("import", ImportPart(run, planner));
  doc.Add("parameters", ParametersPart(run.params));
  doc.Add("route", RoutePart(run));
  // Length, lock and ready state come from the planner as it stands now, not from the run, so the
  // planner passed in must be the one that run used.
  doc.Add("route_length_m", Json::Int(planner.RouteLength()));
  doc.Add("effort_min", run.effortMin ? Json::Real(*run.effortMin) : Json::Null());
  doc.Add("orders", OrdersPart(run, planner));
  doc.Add("batch_lines", BatchLinesPart(planner));
  doc.Add("not_on_route", NotOnRoutePart(run));
  doc.Add("shortest", ShortestPart(run));
  doc.Add("route_locked", Json::Int(planner.RouteLocked()));
  doc.Add("route_ready", Json::Int(planner.RouteReady()));
  doc.Add("picture", picture ? Text(*picture) : Json::Null());
  doc.Add("messages", Texts(run.messages));
  doc.Add("error", run.error ? Text(*run.error) : Json::Null());
  doc.Add("elapsed_s", Seconds(run.elapsedSeconds));
  return doc;
}

JsonValue ErrorDocument(const std::string& message, const std::optional<std::string>& workbook) {
  Json doc = Json::MakeObject();
  doc.Add("schema", Text(kRunDocumentSchema));
  doc.Add("workbook", workbook ? Text(*workbook) : Json::Null());
  // The loops are split where lists and nulls alternate, which keeps RunDocument's key order.
  // `import`, `parameters` and the length are null here though a run's document always fills them.
  for (const char* key : {"import", "parameters"})
    doc.Add(key, Json::Null());
  doc.Add("route", Json::MakeArray());
  doc.Add("route_length_m", Json::Null());
  doc.Add("effort_min", Json::Null());
  for (const char* key : {"orders", "batch_lines", "not_on_route"})
    doc.Add(key, Json::MakeArray());
  for (const char* key : {"shortest", "route_locked", "route_ready", "picture"})
    doc.Add(key, Json::Null());
  doc.Add("messages", Json::MakeArray());
  doc.Add("error", Text(message));
  doc.Add("elapsed_s", Json::Null());
  return doc;
}

}  // namespace trasor
