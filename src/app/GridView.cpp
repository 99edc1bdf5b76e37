#include "app/GridView.h"

#include "data/NumberText.h"

namespace trasor {
namespace {

GridView WithHeaders(std::vector<std::string> headers) {
  GridView view;
  view.headers = std::move(headers);
  return view;
}

// An empty list still shows one empty row under the headers.
GridView Finished(GridView view) {
  if (view.rows.empty())
    view.rows.emplace_back(view.headers.size());
  return view;
}

std::string RowNumber(std::size_t i) {
  return FormatInt(static_cast<long long>(i) + 1);
}

}  // namespace

GridView BatchLinesView(const TSeznamd& lines) {
  GridView view =
      WithHeaders({"ŘÁDEK", "OBJEDNÁVKA", "ADRESA", "PNC", "POPIS", "KUSŮ", "POŘADÍ", "TEST"});
  const auto& all = lines.Lines();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const TData& d = all[i];
    view.rows.push_back(
        {RowNumber(i), d.Objednavka, d.Adresa, d.Pnc, d.Popis, d.Kusu, d.Poradi, d.Test});
  }
  return Finished(std::move(view));
}

GridView RouteView(const std::vector<TPozice>& route) {
  GridView view = WithHeaders({"POŘADÍ", "POZICE", "HRANIČNÍ", "ULICE", "PŘED", "PO"});
  for (std::size_t i = 0; i < route.size(); ++i) {
    const TPozice& p = route[i];
    view.rows.push_back({RowNumber(i), p.Pozice, p.Hranicni, p.Ulice, p.Pred, p.Po});
  }
  return Finished(std::move(view));
}

GridView NodesView(const TSeznamp& positions) {
  GridView view = WithHeaders({"ŘÁDEK", "POZICE", "HRANIČNÍ", "ULICE", "PŘED", "PO"});
  const auto& nodes = positions.Nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TPozice& p = nodes[i];
    view.rows.push_back({RowNumber(i), p.Pozice, p.Hranicni, p.Ulice, p.Pred, p.Po});
  }
  return Finished(std::move(view));
}

GridView AisleView(const TSeznamp& positions, int aisle) {
  GridView view = WithHeaders({"POZICE", "HRANIČNÍ", "ULICE"});
  const std::string aisleText = FormatInt(aisle);
  for (const TPozice& p : positions.Nodes()) {
    if (p.Ulice == aisleText)
      view.rows.push_back({p.Pozice, p.Hranicni, p.Ulice});
  }
  return Finished(std::move(view));
}

GridView MapView(const TSeznamm& map) {
  GridView view = WithHeaders({"POZICE", "SOUŘADNICE Z", "SOUŘADNICE X", "POSUN V Z"});
  for (const TMapa& m : map.Rows()) {
    view.rows.push_back({m.Pozice, m.SouradniceZ, m.SouradniceX, m.PosunZ});
  }
  return Finished(std::move(view));
}

GridView SavingsView(const TSeznamo& orders) {
  GridView view = WithHeaders({"ŘÁDEK", "OBJEDNÁVKA", "ÚSPORA V MIN."});
  const auto& all = orders.Records();
  for (std::size_t i = 0; i < all.size(); ++i) {
    view.rows.push_back({RowNumber(i), all[i].Objednavka, all[i].Uspora});
  }
  return Finished(std::move(view));
}

GridView PickerView(const TSeznamd& lines) {
  GridView view = WithHeaders({"KÓD PNC", "NÁZEV", "UMÍSTĚNÍ", "POČET", "ODEBRÁNO"});
  for (const TData& d : lines.Lines()) {
    view.rows.push_back({d.Pnc, d.Popis, d.Adresa, d.Kusu, ""});
  }
  return Finished(std::move(view));
}

}  // namespace trasor
