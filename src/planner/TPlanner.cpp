#include "planner/TPlanner.h"

#include <cmath>
#include <utility>
#include <vector>

#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "data/RowRules.h"
#include "planner/Messages.h"
#include "warehouse/BuiltInMap.h"

namespace trasor {

namespace {

constexpr double kSecondsPerDay = 86400;

}  // namespace

TPlanner::TPlanner(Clock clock)
    : clock_(std::move(clock)),
      batchLines_(std::make_unique<TSeznamd>()),
      map_(std::make_unique<TSeznamm>()),
      orders_(std::make_unique<TSeznamo>()),
      positions_(std::make_unique<TSeznamp>()) {
  routeLocked_ = 0;
  selectedAisle_ = 0;
  FillBuiltInMap();
}

// The lists go in a fixed order, not in the reverse of declaration that the members would use.
TPlanner::~TPlanner() {
  batchLines_.reset();
  map_.reset();
  positions_.reset();
  orders_.reset();
  edges_.reset();
}

void TPlanner::Reset() {
  positions_->Clear();
  orders_->Clear();
  batchLines_->Clear();
  worksheetRowsIndex_.Clear();
  worksheetRows_.clear();
  routeLocked_ = 0;
  routeLength_ = 0;
  routeReady_ = 0;
  lastRoute_.reset();
}

void TPlanner::StartTimer() {
  timerStart_ = clock_();
}

std::string TPlanner::StopTimer() {
  timerEnd_ = clock_();
  // The clock counts in days: a difference of 0.00002 days is 1.728 seconds.
  const double seconds = (timerEnd_ - timerStart_) * kSecondsPerDay;
  const double thousandths = std::nearbyint(seconds / 0.001) * 0.001;
  return FormatReal(thousandths) + messages::kSeconds;
}

bool TPlanner::LoadBatch(const CellTable& table) {
  return LoadRows(table, nullptr);
}

bool TPlanner::LoadBatchTakingDescriptions(CellTable& table) {
  return LoadRows(table, &table);
}

// `descriptionsFrom` is the table itself when the descriptions may be moved out of it.
bool TPlanner::LoadRows(const CellTable& table, CellTable* descriptionsFrom) {
  batchLines_->Clear();
  worksheetRowsIndex_.Clear();
  worksheetRows_.clear();
  // The lines are counted first, so that a large batch is held once and not while it grows.
  std::vector<RowVerdict> verdicts;
  verdicts.reserve(table.size());
  std::size_t taken = 0;
  for (std::size_t row = 0; row < table.size(); ++row) {
    verdicts.push_back(JudgeRow(table, row));
    taken += verdicts.back() == RowVerdict::Taken ? 1 : 0;
  }
  batchLines_->Reserve(taken);
  std::size_t emptyRows = 0;
  for (std::size_t row = 0; row < table.size(); ++row) {
    const RowVerdict verdict = verdicts[row];
    if (verdict == RowVerdict::Empty) {
      ++emptyRows;
      continue;
    }
    if (verdict == RowVerdict::Refused)
      continue;  // neither taken nor empty
    const std::string& address = CellAt(table, row, kAddressColumn);
    std::string popis;
    // A row that others share keeps its description for them.
    if (descriptionsFrom != nullptr && kPopisColumn < table[row].size() &&
        !descriptionsFrom->IsShared(row))
      popis.swap(descriptionsFrom->MutableRow(row)[kPopisColumn]);  // the cell is left empty
    else
      popis = CellAt(table, row, kPopisColumn);
    batchLines_->AddData(CellAt(table, row, kOrderColumn), address, CellAt(table, row, kPncColumn),
                         std::move(popis), CellAt(table, row, kPiecesColumn),
                         std::string(kNoneText), "0");
    const int rows = static_cast<int>(worksheetRows_.size());
    const int at = worksheetRowsIndex_.FindOrAdd(address, rows);
    if (at == rows)
      worksheetRows_.emplace_back();
    worksheetRows_[static_cast<std::size_t>(at)].push_back(static_cast<int>(row) + 1);
  }
  return static_cast<std::size_t>(batchLines_->Count()) == table.size() - emptyRows;
}

std::vector<int> TPlanner::WorksheetRowsOf(const std::string& address) const {
  const int found = worksheetRowsIndex_.Find(address);
  return found == TextIndex::kAbsent ? std::vector<int>()
                                     : worksheetRows_[static_cast<std::size_t>(found)];
}

void TPlanner::FillBuiltInMap() {
  for (const BuiltInMapRow& row : kBuiltInMap) {
    map_->AddMapa(std::string(row.pozice), std::string(row.souradniceZ),
                  std::string(row.souradniceX), std::string(row.posunZ));
  }
}

}  // namespace trasor
