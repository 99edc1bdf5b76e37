#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/CellTable.h"
#include "data/ProgressHook.h"
#include "data/TextIndex.h"
#include "data/uData.h"
#include "data/uObjednavky.h"
#include "planner/Clock.h"
#include "planner/EffortParams.h"
#include "route/uHrany.h"
#include "route/uPozice.h"
#include "shortest/ShortestEffort.h"
#include "warehouse/uMapa.h"

namespace trasor {

struct ShortestRoutes;  // shortest/ShortestRoute.h

// What the route command hands back: copies of the route nodes in route order, taken right after
// the route was read off the links, and the batch positions that no route reaches (rack rows
// outside the aisles and places of the cross rows that the map lacks), so that front ends can
// name them instead of dropping them in silence.
struct RouteResult {
  std::vector<TPozice> route;
  std::vector<std::string> notOnRoute;  // distinct addresses, in batch order
  float lengthM = 0;                    // MeasureRoute, before RouteLength rounds it
};

// The one planner object: the batch, the built-in map, the route nodes, the order values and the
// numbers that chain the commands. It never touches a window.
class TPlanner {
 public:
  explicit TPlanner(Clock clock = SystemClock());
  ~TPlanner();
  TPlanner(const TPlanner&) = delete;
  TPlanner& operator=(const TPlanner&) = delete;

  // --- state and lifecycle -------------------------------------------------------------------
  void Reset();
  void StartTimer();
  // Elapsed seconds to the thousandth with a decimal comma, followed by " sekund".
  std::string StopTimer();

  TSeznamd& BatchLines() { return *batchLines_; }
  const TSeznamd& BatchLines() const { return *batchLines_; }
  const TSeznamm& Map() const { return *map_; }
  TSeznamo& Orders() { return *orders_; }
  const TSeznamo& Orders() const { return *orders_; }
  TSeznamp& Positions() { return *positions_; }
  const TSeznamp& Positions() const { return *positions_; }
  // The edge list of the routing choice that is running; null between choices.
  const TSeznamh* Edges() const { return edges_.get(); }

  int RouteLocked() const { return routeLocked_; }
  void SetRouteLocked(int value) { routeLocked_ = value; }
  int RouteReady() const { return routeReady_; }
  void SetRouteReady(int value) { routeReady_ = value; }
  int RouteLength() const { return routeLength_; }  // metres
  void SetRouteLength(int value) { routeLength_ = value; }
  int SelectedAisle() const { return selectedAisle_; }
  void SetSelectedAisle(int value) { selectedAisle_ = value; }
  double TimerStart() const { return timerStart_; }  // days
  double TimerEnd() const { return timerEnd_; }      // days

  // --- batch ---------------------------------------------------------------------------------
  // Replaces the batch lines by the rows of the table that the row rules take; true when no row
  // with a filled pieces cell was refused.
  bool LoadBatch(const CellTable& table);
  // The same, but the description of every taken row moves into its line and leaves the table's
  // cell empty: for a caller that never shows the table again, so that a batch of long
  // descriptions is held once. The batch check reads no description of a taken row.
  bool LoadBatchTakingDescriptions(CellTable& table);
  // The worksheet rows (1-based: table row 0 is row 1) from which LoadBatch took lines at this
  // address, ascending; empty for an address that no loaded row holds (also for lines added by
  // hand). Kept beside the lines, which carry their seven fields only.
  std::vector<int> WorksheetRowsOf(const std::string& address) const;

  // --- node set ------------------------------------------------------------------------------
  void BuildNodes();
  void BuildBoundaryNodes();

  // --- distances between nodes of Positions, metres ------------------------------------------
  float MapDistance(int a, int b) const;
  float AisleDistance(int a, int b) const;
  float ExitDistance(int a) const;
  float StartDistance(int a) const;

  // --- routing -------------------------------------------------------------------------------
  void LinkEdge(const TSeznamh& edges, int i);
  void PlanTourBetweenAisles();
  void SequenceInsideAisles();
  void CloseTourAtStart();
  void DetachAisleLinks(int aisle);
  int ChooseAisleMode(int aisle) const;
  int AisleExitNode(int aisle) const;
  void OpenTourAtStart();

  // --- evaluation ----------------------------------------------------------------------------
  // The route phase of "Optimální cesta"; nullopt when refused (RouteLocked is not 0). An address
  // field that is no number ends it with AddressFieldError, whose text names the address and its
  // worksheet rows after the parser's own text; what was done until then stays.
  std::optional<RouteResult> ComputeRoute();
  float MeasureRoute() const;
  void NumberBatchLines();
  // Whole minutes; throws ConversionError for a parameter that is no number and ArithmeticError
  // for a division by zero (v = 0 or q = 0), a negative or overlarge parameter (EffortFormula).
  float BatchEffort(const EffortParams& params);

  // "Hodnota objednávek": false when refused (RouteLocked is not 1); otherwise Orders holds the
  // ranked list (worked out only when it was empty).
  bool RankOrders(const EffortParams& params);
  void FillOrders();
  void ComputeSavings(const EffortParams& params);

  // The shortest routes through the batch under the planner's own distances; changes no state.
  // `progress` hears how far the search got and may stop it early: the routes are then the best
  // found so far, marked stoppedEarly. `effort` scales the work of the search (ShortestEffort.h:
  // 1 the default, N times the work, 0 the construction alone).
  ShortestRoutes ComputeShortestRoute(const EffortParams& params, const ProgressHook& progress = {},
                                      int effort = kDefaultShortestEffort) const;
  // The shortest round trip alone, the same as ComputeShortestRoute's (its bound no lower); the
  // open path is left empty. For what prices many batches by their round trips.
  ShortestRoutes ComputeShortestRoundTrip(const EffortParams& params,
                                          const ProgressHook& progress = {},
                                          int effort = kDefaultShortestEffort) const;
  // The route that the last route computation laid out. The batch lines stand in route order
  // afterwards, so planning them again may break ties otherwise and give another route; this
  // keeps the one that was shown. Empty before the first route computation and after Reset.
  const std::optional<RouteResult>& LastRoute() const { return lastRoute_; }

 private:
  bool LoadRows(const CellTable& table, CellTable* descriptionsFrom);
  void FillBuiltInMap();
  ShortestRoutes ShortestRoutesOf(const EffortParams& params, const ProgressHook& progress,
                                  int effort, bool openPath) const;
  // ComputeRoute past its lock test.
  RouteResult RouteTheBatch();

  Clock clock_;
  std::unique_ptr<TSeznamd> batchLines_;
  std::unique_ptr<TSeznamm> map_;
  std::unique_ptr<TSeznamo> orders_;
  std::unique_ptr<TSeznamp> positions_;
  std::unique_ptr<TSeznamh> edges_;
  std::optional<RouteResult> lastRoute_;
  TextIndex worksheetRowsIndex_;                 // address -> its place in worksheetRows_
  std::vector<std::vector<int>> worksheetRows_;  // rows of one address, 1-based
  int routeLocked_ = 0;
  int routeReady_ = 0;
  int routeLength_ = 0;
  int selectedAisle_ = 0;
  double timerStart_ = 0;
  double timerEnd_ = 0;
};

}  // namespace trasor
