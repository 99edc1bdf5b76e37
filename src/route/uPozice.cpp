/*
 * Keeps the route nodes as texts in one vector and their cached integer readings in a second of
 * the same length, so one index serves both. Appending a node fills both, the address index and
 * the counts of nodes without a predecessor; SetPred and SetPo later link the nodes and refresh
 * the cached number. The loop tests answer from the counts unless an aisle text needs the parser.
 * Once the links are set, ExtractRoute follows them into the route that RouteCount and RouteAt
 * read.
 */
#include "route/uPozice.h"

#include <utility>

#include "data/ListIndex.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

constexpr const char* kStartPosition = "08-07-01c";
// Must equal TSeznamp::kUnread, since Append and CountLinks compare PlainNumber's result with that
// one.
constexpr int kUnreadValue = -2147483647 - 1;

// The value of a text of one to nine decimal digits; kUnreadValue for every other text, which is
// then parsed (and refused) each time it is read.
int PlainNumber(const std::string& text) {
  // Nine digits give at most 999999999, so the sum below cannot overflow an int and no real
  // reading can equal the marker.
  if (text.empty() || text.size() > 9)
    return kUnreadValue;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return kUnreadValue;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "07" was cached as 7 and comes back at once; a text with a sign or ten digits goes through
// ParseInt on each call.
int Reading(int cached, const std::string& text) {
  return cached != kUnreadValue ? cached : ParseInt(text);
}

}  // namespace

void TSeznamp::Clear() {
  nodes_.clear();
  readings_.clear();
  index_.Clear();
  unlinkedBoundary_ = 0;
  unlinkedPerAisle_.clear();
  unplainUlice_ = 0;
  trasa_.clear();
}

int TSeznamp::Count() const {
  return static_cast<int>(nodes_.size());
}

const TPozice& TSeznamp::At(int i) const {
  return CheckedAt(nodes_, i, "positions");
}
TPozice& TSeznamp::At(int i) {
  return CheckedAt(nodes_, i, "positions");
}
const TSeznamp::Readings& TSeznamp::ReadingsAt(int i) const {
  return CheckedAt(readings_, i, "positions");
}

// The counts behind HasUnlinkedBoundary and AisleHasUnlinked follow node i's texts; change is +1
// when the node starts to count as it now stands, -1 before its texts change.
void TSeznamp::CountLinks(int i, int change) {
  // Unchecked indexing: callers pass an index that is already valid in both vectors.
  const TPozice& node = nodes_[static_cast<std::size_t>(i)];
  if (node.Pred != kNoneText)
    return;
  if (node.Hranicni == "1")
    unlinkedBoundary_ += change;
  // An aisle text that is no plain number has no key in the map; unplainUlice_ records such nodes
  // instead.
  const int ulice = readings_[static_cast<std::size_t>(i)].ulice;
  if (ulice != kUnread)
    unlinkedPerAisle_[ulice] += change;
}

// Does not look for duplicates; the caller must have done so. The readings are taken first because
// the texts are moved into the node afterwards.
void TSeznamp::Append(std::string pozice, std::string hranicni, std::string pred, std::string po,
                      std::string ulice) {
  Readings readings;
  readings.pred = PlainNumber(pred);
  readings.po = PlainNumber(po);
  readings.ulice = PlainNumber(ulice);
  readings.hranicni = PlainNumber(hranicni);
  if (readings.ulice == kUnread)
    ++unplainUlice_;
  const int i = Count();
  // Has to come before the push_back, which moves pozice away.
  index_.Add(pozice, i);
  nodes_.push_back(TPozice{std::move(pozice), std::move(hranicni), std::move(pred), std::move(po),
                           std::move(ulice)});
  readings_.push_back(readings);
  // Last, because it reads the new entry in both vectors.
  CountLinks(i, +1);
}

void TSeznamp::AddPozice(std::string pozice, std::string hranicni, std::string pred, std::string po,
                         std::string ulice) {
  // A duplicate address is dropped silently: the first node keeps its links and aisle.
  if (index_.Find(pozice) != TextIndex::kAbsent)
    return;
  Append(std::move(pozice), std::move(hranicni), std::move(pred), std::move(po), std::move(ulice));
}

// Pozice is unique in the list, so the one match is also the last one.
int TSeznamp::IndexOfPozice(const std::string& pozice) const {
  const int found = index_.Find(pozice);
  return found == TextIndex::kAbsent ? kNone : found;
}

const std::string& TSeznamp::GetPozice(int i) const {
  return At(i).Pozice;
}
const std::string& TSeznamp::GetHranicni(int i) const {
  return At(i).Hranicni;
}
const std::string& TSeznamp::GetPred(int i) const {
  return At(i).Pred;
}
const std::string& TSeznamp::GetPo(int i) const {
  return At(i).Po;
}
const std::string& TSeznamp::GetUlice(int i) const {
  return At(i).Ulice;
}

void TSeznamp::SetPred(int i, std::string pred) {
  // Called for its bounds check alone, so that a bad index throws before the counts are touched.
  At(i);
  // Takes the node out under its old Pred and lets it back in under the new one. With Hranicni
  // "1", Ulice "3" and Pred going from "99999" to "12", both counts drop by one here and the
  // second call adds nothing.
  CountLinks(i, -1);
  nodes_[static_cast<std::size_t>(i)].Pred = std::move(pred);
  readings_[static_cast<std::size_t>(i)].pred =
      PlainNumber(nodes_[static_cast<std::size_t>(i)].Pred);
  CountLinks(i, +1);
}

void TSeznamp::SetPo(int i, std::string po) {
  TPozice& node = At(i);
  node.Po = std::move(po);
  readings_[static_cast<std::size_t>(i)].po = PlainNumber(node.Po);
}

bool TSeznamp::HasUnlinkedBoundary() const {
  return unlinkedBoundary_ > 0;
}

bool TSeznamp::AisleHasUnlinked(int aisle) const {
  if (unplainUlice_ > 0) {
    // Some Ulice needs the parser: read every node as the plain scan does, so that the text
    // that is no number fails here.
    bool found = false;
    // No early exit: a match at node 0 must not hide an unreadable aisle text further on. The
    // aisle is read before Pred, so linked nodes are parsed too.
    for (int i = 0; i < Count(); ++i) {
      if (UliceNumber(i) == aisle && PredIsNone(i))
        found = true;
    }
    return found;
  }
  // An aisle's entry stays in the map after its count falls to zero, so finding it is not enough.
  const auto counted = unlinkedPerAisle_.find(aisle);
  return counted != unlinkedPerAisle_.end() && counted->second > 0;
}

std::string TSeznamp::RowExtentCode(int row) const {
  RowExtentBuilder builder(row);
  for (const TPozice& node : nodes_)
    builder.Visit(node.Pozice);
  return builder.Code();
}

// The walk ends at a Po of "99999" or after Count() steps, which bounds it when the links form a
// loop: three nodes linked 0, 1, 0 give the route 0, 1, 0.
void TSeznamp::ExtractRoute() {
  int a = IndexOfPozice(kStartPosition);
  int stepsLeft = Count();
  std::size_t i = 0;
  while (stepsLeft > 0 && a != kNone) {
    // On the first pass this also cuts an earlier route down to one entry.
    trasa_.resize(i + 1);
    trasa_[i] = a;
    a = PoNumber(a);
    ++i;
    --stepsLeft;
  }
}

int TSeznamp::RouteCount() const {
  return static_cast<int>(trasa_.size());
}

int TSeznamp::RouteAt(int i) const {
  return CheckedAt(trasa_, i, "route");
}

int TSeznamp::PredNumber(int i) const {
  return Reading(ReadingsAt(i).pred, nodes_[static_cast<std::size_t>(i)].Pred);
}
int TSeznamp::PoNumber(int i) const {
  return Reading(ReadingsAt(i).po, nodes_[static_cast<std::size_t>(i)].Po);
}
int TSeznamp::UliceNumber(int i) const {
  return Reading(ReadingsAt(i).ulice, nodes_[static_cast<std::size_t>(i)].Ulice);
}
int TSeznamp::HranicniNumber(int i) const {
  return Reading(ReadingsAt(i).hranicni, nodes_[static_cast<std::size_t>(i)].Hranicni);
}

bool TSeznamp::PredIsNone(int i) const {
  return At(i).Pred == kNoneText;
}
bool TSeznamp::PoIsNone(int i) const {
  return At(i).Po == kNoneText;
}
bool TSeznamp::IsBoundaryText(int i) const {
  return At(i).Hranicni == "1";
}

// Pozice has no setter, so a field parsed once holds until Clear. The cache fields are mutable,
// which lets this const method fill them.
int TSeznamp::NodeRow(int i) const {
  const Readings& readings = ReadingsAt(i);
  if (readings.row == kUnread)
    readings.row = RackRowOf(nodes_[static_cast<std::size_t>(i)].Pozice);
  return readings.row;
}
int TSeznamp::NodeSection(int i) const {
  const Readings& readings = ReadingsAt(i);
  if (readings.section == kUnread)
    readings.section = SectionOf(nodes_[static_cast<std::size_t>(i)].Pozice);
  return readings.section;
}
int TSeznamp::NodeSlot(int i) const {
  const Readings& readings = ReadingsAt(i);
  if (readings.slot == kUnread)
    readings.slot = SlotOf(nodes_[static_cast<std::size_t>(i)].Pozice);
  return readings.slot;
}
int TSeznamp::NodeLevel(int i) const {
  const Readings& readings = ReadingsAt(i);
  if (readings.level == kUnread)
    readings.level = LevelNumber(LevelLetterOf(nodes_[static_cast<std::size_t>(i)].Pozice));
  return readings.level;
}

}  // namespace trasor
