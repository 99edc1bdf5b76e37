#include "planner/TPlanner.h"

#include <cmath>
#include <utility>

#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "planner/Messages.h"
#include "warehouse/BuiltInMap.h"

namespace trasor {

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr std::size_t kAddressLength = 9;
constexpr std::size_t kOrderColumn = 0;
constexpr std::size_t kAddressColumn = 1;
constexpr std::size_t kPncColumn = 2;
constexpr std::size_t kPopisColumn = 3;
constexpr std::size_t kPiecesColumn = 4;

bool IsLevelLetter(char c) {
  return c == 'a' || c == 'b' || c == 'c';
}

// Only the length and the lower-case level letter are checked; whether the rack row, section and
// slot exist is left to the planning that reads them.
bool IsRackAddress(const std::string& address) {
  return address.size() == kAddressLength && IsLevelLetter(address.back());
}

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
  const double seconds = (timerEnd_ - timerStart_) * kSecondsPerDay;
  const double thousandths = std::nearbyint(seconds / 0.001) * 0.001;
  return FormatReal(thousandths) + messages::kSeconds;
}

bool TPlanner::LoadBatch(const CellTable& table) {
  batchLines_->Clear();
  std::size_t emptyRows = 0;
  for (std::size_t row = 0; row < table.size(); ++row) {
    const std::string& pieces = CellAt(table, row, kPiecesColumn);
    if (pieces.empty()) {
      ++emptyRows;
      continue;
    }
    const std::string& address = CellAt(table, row, kAddressColumn);
    if (!IsRackAddress(address))
      continue;  // refused: neither taken nor empty
    batchLines_->AddData(CellAt(table, row, kOrderColumn), address, CellAt(table, row, kPncColumn),
                         CellAt(table, row, kPopisColumn), pieces, std::string(kNoneText), "0");
  }
  return static_cast<std::size_t>(batchLines_->Count()) == table.size() - emptyRows;
}

void TPlanner::FillBuiltInMap() {
  for (const BuiltInMapRow& row : kBuiltInMap) {
    map_->AddMapa(std::string(row.pozice), std::string(row.souradniceZ),
                  std::string(row.souradniceX), std::string(row.posunZ));
  }
}

}  // namespace trasor
