#include "shortest/WalkCosts.h"

#include "data/Errors.h"

namespace trasor {

WalkCosts::WalkCosts(const WalkDistances& walks, std::vector<int> vertexOf)
    : walks_(walks), vertexOf_(std::move(vertexOf)) {
  const RoutingGraph& graph = walks.Graph();
  for (const int v : vertexOf_) {
    StopFacts facts;
    facts.vertex = v;
    facts.toHubs = walks.ToHubs(v);
    if (facts.toHubs == nullptr)
      throw InternalError("no walk leaves " + graph.Vertex(v).pozice);
    facts.hub = walks.HubOf(v);
    facts.aisle = graph.Vertex(v).ulice;
    facts.portals = facts.aisle != 0 && walks.Aisles().HasPortals(facts.aisle);
    facts.place = &graph.Place(v);
    facts.access = &walks.AccessOf(v);
    facts_.push_back(facts);
  }
}

}  // namespace trasor
