#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "planner/TPlanner.h"
#include "route/AisleLegCosts.h"
#include "route/CheapestEdge.h"
#include "route/TwinEndNode.h"

namespace trasor {

namespace {

constexpr const char* kStartPosition = "08-07-01c";
// Metres: in aisle mode 1 the next node must lie more than this much farther from the exit node
// than the current one to be preferred.
constexpr long double kAwayFromExit = 0.94L;

// The aisle's nodes among the first n, in list order.
std::vector<int> NodesOfAisle(const TSeznamp& nodes, int aisle, int n) {
  std::vector<int> aisleNodes;
  for (int i = 0; i < n; ++i) {
    if (nodes.UliceNumber(i) == aisle)
      aisleNodes.push_back(i);
  }
  return aisleNodes;
}

// Nodes that the aisle's stretch has reached and that have no successor yet; after detaching,
// one per stretch through the aisle.
int CountCurrentNodes(const TSeznamp& nodes, const std::vector<int>& aisleNodes) {
  int current = 0;
  for (const int i : aisleNodes) {
    if (nodes.PredNumber(i) < kNone && nodes.PoNumber(i) == kNone)
      ++current;
  }
  return current;
}

int FirstCurrentNode(const TSeznamp& nodes, const std::vector<int>& aisleNodes) {
  for (const int i : aisleNodes) {
    if (nodes.PredNumber(i) < kNone && nodes.PoNumber(i) == kNone)
      return i;
  }
  return kNone;
}

// A node of the aisle whose predecessor and successor both lie outside it: the route passes
// straight through it. kNone when there is none.
int PassedStraightThrough(const TSeznamp& nodes, int aisle, const std::vector<int>& aisleNodes) {
  for (const int x : aisleNodes) {
    if (nodes.PredIsNone(x) || nodes.PoIsNone(x))
      continue;
    if (nodes.UliceNumber(nodes.PredNumber(x)) != aisle &&
        nodes.UliceNumber(nodes.PoNumber(x)) != aisle) {
      return x;
    }
  }
  return kNone;
}

// X gets a twin right behind it on the route (see SequenceInsideAisles).
void InsertTwinBehind(TSeznamp& nodes, int x, int aisle) {
  const std::string twin = TwinEndNode(nodes.GetPozice(x), nodes.NodeSlot(x));
  const int twinIndex = nodes.Count();
  const int successor = nodes.PoNumber(x);
  nodes.AddPozice(twin, "1", FormatInt(x), nodes.GetPo(x), FormatInt(aisle));
  if (nodes.Count() != twinIndex + 1) {
    throw InternalError("aisle " + FormatInt(aisle) + ": the twin " + twin + " of " +
                        nodes.GetPozice(x) + " is already a node");
  }
  nodes.SetPo(x, FormatInt(twinIndex));
  // The start position stays its own predecessor.
  if (successor != nodes.IndexOfPozice(kStartPosition))
    nodes.SetPred(successor, FormatInt(twinIndex));
}

// One aisle's stretch from its entry node to its exit node, node by node. Nodes are named by
// their place in aisleNodes here. Each choice walks the candidates once and keeps the edge that
// the sorted candidate list would present first under the rule (CheapestEdge.h), instead of
// building and sorting the list; Edges stays null meanwhile.
//
// Everything the stretch reads of the nodes is taken when it is made: the links it lays depend on
// its own aisle alone, so the stretch is worked out apart from the node list (on another
// thread) and its links are laid afterwards, in the order it chose them. The link tests of the node
// list are kept on the copy: a link is "none" when its text would be "99999".
class AisleStretch {
 public:
  AisleStretch(const TSeznamp& nodes, int aisle, std::vector<int> aisleNodes, int mode, int exit,
               int first)
      : aisle_(aisle), aisleNodes_(std::move(aisleNodes)), costs_(nodes, aisleNodes_), mode_(mode) {
    for (std::size_t j = 0; j < aisleNodes_.size(); ++j) {
      const int node = aisleNodes_[j];
      if (node == exit)
        exit_ = static_cast<int>(j);
      if (node == first)
        first_ = static_cast<int>(j);
      const bool predIsNone = nodes.PredIsNone(node);
      if (predIsNone)
        ++predNone_;
      links_.push_back({predIsNone, nodes.PredNumber(node) < kNone, nodes.PoIsNone(node)});
    }
    if (exit_ < 0)
      throw InternalError("the exit node is not a node of the aisle");
    if (first_ < 0)
      throw InternalError("node " + FormatInt(first) + " is not a node of the aisle");
    // The exit node keeps its link to the outside while the stretch grows, so every node's
    // distance to it is fixed for the whole aisle.
    for (std::size_t j = 0; j < aisleNodes_.size(); ++j) {
      if (!links_[j].predIsNone)
        continue;
      const int local = static_cast<int>(j);
      unrouted_.push_back({local, aisleNodes_[j], costs_.Place(local), costs_.Row(local),
                           costs_.Slot(local), mode_ == 1 ? costs_.Along(local, exit_) : 0.0f});
    }
    if (mode_ == 1)
      currentToExit_ = costs_.Along(first_, exit_);
    laid_.links.reserve(unrouted_.size());
  }

  // The links of the stretch as (from, to) nodes, in the order they are laid. An error ends the
  // stretch: the links chosen until then are kept and the error beside them.
  struct Links {
    std::vector<std::pair<int, int>> links;
    std::exception_ptr error;
  };

  std::size_t UnroutedCount() const { return unrouted_.size(); }

  // Allocates nothing unless it fails: a thread that allocates gets a heap arena of its own,
  // whose tens of megabytes of address space stay taken after the thread ends.
  Links Run() {
    Links result = std::move(laid_);
    try {
      int current = first_;
      while (predNone_ > 0) {
        if (unrouted_.empty())
          throw InternalError("aisle " + FormatInt(aisle_) + " has unrouted nodes out of reach");
        current = Extend(current, result.links);
      }
    } catch (...) {
      result.error = std::current_exception();
    }
    return result;
  }

 private:
  struct LinkState {
    bool predIsNone;  // Pred is "99999"
    bool predLinked;  // Pred reads below 99999
    bool poIsNone;    // Po is "99999"
  };

  // Links the current node to the node of the next choice; returns the new current node.
  int Extend(int current, std::vector<std::pair<int, int>>& links) {
    LinkState& fromState = links_[static_cast<std::size_t>(current)];
    if (!fromState.poIsNone || !fromState.predLinked)
      throw InternalError("the stretch through the aisle ends before all its nodes are routed");
    const int chosen = Choose(current);
    const int next = unrouted_[static_cast<std::size_t>(chosen)].local;
    currentToExit_ = unrouted_[static_cast<std::size_t>(chosen)].toExit;
    const int from = aisleNodes_[static_cast<std::size_t>(current)];
    const int to = aisleNodes_[static_cast<std::size_t>(next)];
    LinkState& toState = links_[static_cast<std::size_t>(next)];
    if (toState.predIsNone)
      --predNone_;
    toState.predIsNone = from == kNone;
    toState.predLinked = from < kNone;
    if (toState.predIsNone)
      ++predNone_;
    fromState.poIsNone = to == kNone;
    links.emplace_back(from, to);
    unrouted_[static_cast<std::size_t>(chosen)] = unrouted_.back();
    unrouted_.pop_back();
    return next;
  }

  // Position in unrouted_ of the chosen to-node.
  int Choose(int current) {
    FirstInSortedOrder ruled;
    FirstTwoInSortedOrder cheapest;
    const long double farther =
        mode_ == 1 ? static_cast<long double>(currentToExit_) + kAwayFromExit : 0.0L;
    const int currentRow = costs_.Row(current);
    const AisleLegCosts::From walks = costs_.WalksFrom(current);
    for (const Candidate& to : unrouted_) {
      // Candidates join the list in node-list order, so ties go to the later node.
      const EdgeRank edge{walks.ToPlace(to.place, to.row, to.slot), to.node};
      cheapest.Offer(edge);
      const bool meets =
          mode_ == 1 ? farther < to.toExit : to.row == currentRow && to.local != exit_;
      if (meets)
        ruled.Offer(edge);
    }
    int chosenNode = cheapest.FirstTo();
    if (ruled.Found())
      chosenNode = ruled.To();
    else if (cheapest.Count() >= 2 &&
             cheapest.FirstTo() == aisleNodes_[static_cast<std::size_t>(exit_)])
      chosenNode = cheapest.SecondTo();
    for (std::size_t k = 0; k < unrouted_.size(); ++k) {
      if (unrouted_[k].node == chosenNode)
        return static_cast<int>(k);
    }
    throw InternalError("no candidate edge inside the aisle");
  }

  // An unrouted node with what its choices read, kept together for the scan of every choice.
  struct Candidate {
    int local;  // place in aisleNodes_
    int node;   // node index
    int place;  // AisleLegCosts::Place
    int row;    // rack row
    int slot;
    float toExit;  // along-row metres to the exit node (mode 1)
  };

  int aisle_;
  std::vector<int> aisleNodes_;
  AisleLegCosts costs_;
  int mode_;
  int exit_ = -1;
  int first_ = -1;
  std::vector<Candidate> unrouted_;
  float currentToExit_ = 0;  // of the current node (mode 1)
  std::vector<LinkState> links_;
  int predNone_ = 0;  // nodes of the aisle whose Pred is "99999"
  Links laid_;        // room for a link to every unrouted node, made before Run
};

// An aisle with fewer unrouted nodes is sequenced in a moment: a thread would cost more.
constexpr std::size_t kNodesWorthAThread = 256;
// Threads beside the calling one. Each thread that ends has freed its start-up state and so holds
// a heap arena of its own, whose tens of megabytes of address space stay taken: a few threads
// share the aisles instead of one thread an aisle.
constexpr std::size_t kHelperThreads = 3;

// The stretches' links in aisle order; the large ones worked out side by side.
std::vector<AisleStretch::Links> WorkOut(std::vector<AisleStretch>& stretches) {
  std::vector<AisleStretch::Links> laid(stretches.size());
  std::vector<std::size_t> large;
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    if (stretches[i].UnroutedCount() >= kNodesWorthAThread)
      large.push_back(i);
    else
      laid[i] = stretches[i].Run();
  }
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t k = next++; k < large.size(); k = next++)
      laid[large[k]] = stretches[large[k]].Run();
  };
  std::vector<std::thread> helpers;
  const std::size_t wanted = large.empty() ? 0 : std::min(kHelperThreads, large.size() - 1);
  try {
    while (helpers.size() < wanted)
      helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer threads to be had: those there are, and this one, share the aisles.
  }
  work();
  for (std::thread& helper : helpers)
    helper.join();
  return laid;
}

}  // namespace

// Inside each aisle the stretch between the entry and the exit node is rebuilt through all the
// aisle's nodes.
//
// An aisle whose only boundary node X is passed straight through by the tour has no node to start
// its stretch from. Rack row 1 never gets a twin end node, so a batch with places in one half of
// rack row 1 alone (and none in rack row 2) ends so. X then gets a twin right behind it on the
// route (X's text with the slot made "02" when X's slot is 1 or less, else "01"; boundary, the
// aisle's number), which counts among the nodes from then on; after detaching again X is the
// entry node and the twin the exit node, and the aisle is sequenced like any other.
//
// An aisle with inner positions and no boundary node at all (places of rack row 1 beyond its end
// nodes, such as section 35) cannot be entered: its positions stay off the route, and the route
// command names them.
//
// One stretch per aisle: the tour visits all boundary nodes of rack rows 07 and 08 first and then
// keeps to an aisle until all its boundary nodes are reached, so an aisle is entered once. Two
// stretches would leave one of them cut short; they are refused as an internal error.
//
// The stretches are worked out side by side (the large ones): what an aisle's preparation reads
// (its own nodes' links, the aisles of their neighbours) no other aisle's stretch changes, and a
// twin changes only the predecessor of a node outside the aisle, which no stretch links anew. The
// links are then laid aisle by aisle, so the node list ends as if the aisles had been sequenced one
// after the other, also when an error ends the work: the aisles before it keep their links.
void TPlanner::SequenceInsideAisles() {
  TSeznamp& nodes = *positions_;
  int n = nodes.Count();
  CloseTourAtStart();
  std::vector<AisleStretch> stretches;
  std::exception_ptr preparationError;
  try {
    for (int aisle = 1; aisle <= 7; ++aisle) {
      DetachAisleLinks(aisle);
      std::vector<int> aisleNodes = NodesOfAisle(nodes, aisle, n);
      if (!nodes.AisleHasUnlinked(aisle))
        continue;
      if (CountCurrentNodes(nodes, aisleNodes) == 0) {
        const int x = PassedStraightThrough(nodes, aisle, aisleNodes);
        if (x == kNone)
          continue;
        InsertTwinBehind(nodes, x, aisle);
        ++n;
        DetachAisleLinks(aisle);
        aisleNodes = NodesOfAisle(nodes, aisle, n);
      }
      if (CountCurrentNodes(nodes, aisleNodes) > 1) {
        throw InternalError("aisle " + FormatInt(aisle) +
                            " is entered by more than one stretch of the route");
      }
      const int mode = ChooseAisleMode(aisle);
      const int exit = AisleExitNode(aisle);
      if (exit == kNone)
        throw InternalError("aisle " + FormatInt(aisle) + " has no exit node");
      const int first = FirstCurrentNode(nodes, aisleNodes);
      stretches.emplace_back(nodes, aisle, std::move(aisleNodes), mode, exit, first);
    }
  } catch (...) {
    preparationError = std::current_exception();
  }
  for (const AisleStretch::Links& laid : WorkOut(stretches)) {
    for (const auto& [from, to] : laid.links) {
      nodes.SetPred(to, FormatInt(from));
      nodes.SetPo(from, FormatInt(to));
    }
    if (laid.error)
      std::rethrow_exception(laid.error);
  }
  if (preparationError)
    std::rethrow_exception(preparationError);
  OpenTourAtStart();
}

}  // namespace trasor
