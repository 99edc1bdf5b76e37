/*
 * Estimates the metres of a round trip from a fixed start through a set of the day's positions,
 * without searching over visiting orders. The constructor turns positions, start and aisle ends
 * into numbered places and fixes the order in which aisles are walked. Metres then visits the
 * off-aisle positions by address and the aisles in that fixed order, choosing for each aisle only
 * the direction and the ends used. Leg supplies the distances and remembers each pair, so repeated
 * estimates over the same day share that work.
 */
#include "tours/RoundTripEstimate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/Errors.h"
#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "warehouse/Address.h"
#include "warehouse/Distances.h"

namespace trasor {

namespace {

constexpr const char* kStartPosition = "08-07-01c";
constexpr int kAisles = 7;
constexpr int kHighestRackRow = 22;
constexpr int kLowestEndSlot = 1;
constexpr int kHighestEndSlot = 9;
// Stands for "no known way": a sum containing it stays infinite and any finite alternative wins
// the minimum.
constexpr double kFar = std::numeric_limits<double>::infinity();
// Places up to which the legs are kept in a matrix (4 bytes a pair, 36 MB at most): every day of
// a few thousand distinct positions.
constexpr std::size_t kMostMatrixPlaces = 3000;

bool OnMap(const TSeznamm& map, const std::string& pozice) {
  return map.IndexOfPozice(MapKeyOf(pozice)) != kNone;
}

std::string TwoDigits(int value) {
  std::string text = FormatInt(value);
  return text.size() < 2 ? "0" + text : text;
}

// The end place of an aisle rack row through which a picker enters and leaves it: rack row 1
// starts three sections later than its neighbour and rack row 19 is shorter.
std::string EndPlaceAddress(int row, bool high, int slot) {
  std::string section = high ? "29" : "01";
  if (row == 1)
    section = high ? "32" : "04";
  else if (row == 19 && high)
    section = "26";
  // Row 19 at the high end gives "19-26-", the slot and "c"; row 1 at the low end gives "01-04-",
  // the slot and "a".
  return TwoDigits(row) + "-" + section + "-" + TwoCharSlot(slot) + (high ? "c" : "a");
}

// The least metres found so far for standing at this place with all earlier stops done.
struct State {
  int place = 0;
  double metres = 0;
};

}  // namespace

RoundTripEstimate::RoundTripEstimate(const TSeznamm& map, const std::vector<std::string>& positions)
    : map_(map), aisles_(kAisles + 1) {
  for (int row = 1; row <= kHighestRackRow; ++row) {
    const int aisle = AisleOfRowNumber(row);
    if (aisle != 0)
      aisles_[static_cast<std::size_t>(aisle)].rows.push_back(row);
  }
  for (const std::string& pozice : positions) {
    Place place;
    place.pozice = pozice;
    try {
      place.aisle = AisleOfRowNumber(RackRowOf(pozice));
      // Clamped because end places exist for slots 1 to 9 only: slot 12 would use the end place of
      // slot 9.
      place.slot = std::clamp(SlotOf(pozice), kLowestEndSlot, kHighestEndSlot);
      if (place.aisle != 0) {
        place.kind = Kind::InAisle;
        const int firstRow = aisles_[static_cast<std::size_t>(place.aisle)].rows.front();
        // Measured from one common end place, so stops from all rows of the aisle sort along a
        // single axis.
        place.along = AlongAisleDistance(pozice, EndPlaceAddress(firstRow, false, 1));
      } else if (OnMap(map, pozice)) {
        place.kind = Kind::OffAisle;
      }
    } catch (const TrasorError&) {
      // The kind may already be InAisle when the distance throws, so it is set back here.
      place.kind = Kind::Unreached;  // an address whose fields are no numbers: pricing names it
    }
    // A repeated address keeps its first id here but still gets its own entry in places_, so a
    // position's index in the input is also its place id.
    placeOf_.emplace(pozice, static_cast<int>(places_.size()));
    places_.push_back(std::move(place));
  }
  // Has to follow the loop above: PlaceId appends unknown addresses, and doing so earlier would
  // shift the ids of the day's positions.
  start_ = PlaceId(kStartPosition);
  endPlaces_.assign(static_cast<std::size_t>((kHighestRackRow + 1) * 2 * (kHighestEndSlot + 1)), 0);
  for (int aisle = 1; aisle <= kAisles; ++aisle) {
    for (const int row : aisles_[static_cast<std::size_t>(aisle)].rows) {
      for (int slot = kLowestEndSlot; slot <= kHighestEndSlot; ++slot) {
        for (const bool high : {false, true}) {
          // Row 19, high end, slot 3 lands at (19 * 2 + 1) * 10 + 3 = 393; the largest index, row
          // 22 high slot 9, is 459 of 460.
          endPlaces_[static_cast<std::size_t>((row * 2 + (high ? 1 : 0)) * (kHighestEndSlot + 1) +
                                              slot)] = PlaceId(EndPlaceAddress(row, high, slot));
        }
      }
    }
  }
  for (int aisle = 1; aisle <= kAisles; ++aisle) {
    AisleEnds& ends = aisles_[static_cast<std::size_t>(aisle)];
    // An aisle with no low end on the map keeps infinity and is walked last; equal values keep the
    // lower aisle number first.
    ends.z = kFar;
    for (const int row : ends.rows) {
      const int index = map.IndexOfPozice(MapKeyOf(EndPlaceAddress(row, false, 1)));
      if (index != kNone)
        ends.z = std::min(ends.z, static_cast<double>(ParseReal(map.GetSouradniceZ(index))));
    }
    aisleOrder_.push_back(aisle);
  }
  std::stable_sort(aisleOrder_.begin(), aisleOrder_.end(), [this](int a, int b) {
    return aisles_[static_cast<std::size_t>(a)].z < aisles_[static_cast<std::size_t>(b)].z;
  });
  // Every place is known by now: the day's positions, the start and the end places.
  if (places_.size() <= kMostMatrixPlaces) {
    matrixSide_ = places_.size();
    // NaN marks a leg not computed yet; infinity could not, as it is a valid result for a pair
    // without a way.
    legMatrix_.assign(matrixSide_ * matrixSide_, std::numeric_limits<float>::quiet_NaN());
  }
}

unsigned RoundTripEstimate::AisleMask(int position) const {
  const Place& place = places_.at(static_cast<std::size_t>(position));
  if (place.kind == Kind::Unreached)
    return 0;
  // Aisle 3 gives 8. Positions outside the aisles have aisle 0 and so share bit 0.
  return 1u << place.aisle;
}

int RoundTripEstimate::PlaceId(const std::string& pozice) const {
  const auto found = placeOf_.find(pozice);
  if (found != placeOf_.end())
    return found->second;
  Place place;
  place.pozice = pozice;
  place.kind = Kind::OffAisle;  // the start and the end places are all map places
  place.aisle = AisleOfRowNumber(RackRowOf(pozice));
  placeOf_.emplace(pozice, static_cast<int>(places_.size()));
  places_.push_back(std::move(place));
  return static_cast<int>(places_.size()) - 1;
}

int RoundTripEstimate::EndPlace(int row, bool high, int slot) const {
  return endPlaces_[static_cast<std::size_t>((row * 2 + (high ? 1 : 0)) * (kHighestEndSlot + 1) +
                                             slot)];
}

double RoundTripEstimate::Leg(int from, int to) const {
  if (from == to)
    return 0;
  if (!legMatrix_.empty()) {
    float& cell =
        legMatrix_[static_cast<std::size_t>(from) * matrixSide_ + static_cast<std::size_t>(to)];
    if (std::isnan(cell))
      cell = static_cast<float>(LegMetres(from, to));
    return cell;
  }
  // The pair is ordered, so both directions are stored apart. Going through 32 unsigned bits keeps
  // the two ids from overlapping in the key.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
                            static_cast<std::uint32_t>(to);
  const auto found = legs_.find(key);
  if (found != legs_.end())
    return found->second;
  const double metres = LegMetres(from, to);
  legs_.emplace(key, metres);
  return metres;
}

// Both distances are single precision, so the matrix keeps them exactly.
double RoundTripEstimate::LegMetres(int from, int to) const {
  const Place& a = places_[static_cast<std::size_t>(from)];
  const Place& b = places_[static_cast<std::size_t>(to)];
  double metres = kFar;
  // Two places of one aisle may have both an aisle and a map distance, and the shorter counts;
  // with neither, the leg stays infinite.
  if (a.aisle != 0 && a.aisle == b.aisle)
    metres = AisleDistance(a.pozice, b.pozice);
  if (OnMap(map_, a.pozice) && OnMap(map_, b.pozice))
    metres = std::min(metres, static_cast<double>(MapDistance(map_, a.pozice, b.pozice)));
  return metres;
}

double RoundTripEstimate::Metres(const std::vector<int>& positions) const {
  std::vector<int> offAisle;
  std::vector<std::vector<int>> inAisle(kAisles + 1);
  for (const int id : positions) {
    const Place& place = places_.at(static_cast<std::size_t>(id));
    // The start is left out as a stop because the trip begins and ends there anyway.
    if (place.kind == Kind::OffAisle && id != start_)
      offAisle.push_back(id);
    else if (place.kind == Kind::InAisle)
      inAisle[static_cast<std::size_t>(place.aisle)].push_back(id);
  }
  std::vector<State> states{{start_, 0}};
  bool anything = false;
  std::sort(offAisle.begin(), offAisle.end(), [this](int a, int b) {
    return places_[static_cast<std::size_t>(a)].pozice <
           places_[static_cast<std::size_t>(b)].pozice;
  });
  for (const int id : offAisle) {
    // Exactly one state exists until the first aisle, which is why front() is enough here.
    states = {{id, states.front().metres + Leg(states.front().place, id)}};
    anything = true;
  }
  for (const int aisle : aisleOrder_) {
    std::vector<int>& stops = inAisle[static_cast<std::size_t>(aisle)];
    if (stops.empty())
      continue;
    anything = true;
    std::sort(stops.begin(), stops.end(), [this](int a, int b) {
      const Place& pa = places_[static_cast<std::size_t>(a)];
      const Place& pb = places_[static_cast<std::size_t>(b)];
      // The id breaks ties, so the result does not depend on the order of the input.
      return pa.along != pb.along ? pa.along < pb.along : a < b;
    });
    double inner = 0;
    for (std::size_t i = 1; i < stops.size(); ++i)
      inner += Leg(stops[i - 1], stops[i]);
    // Summed separately, since legs are looked up per direction and the way back is not assumed
    // equal.
    double innerBack = 0;
    for (std::size_t i = stops.size() - 1; i > 0; --i)
      innerBack += Leg(stops[i], stops[i - 1]);
    std::vector<State> next;
    const std::vector<int>& rows = aisles_[static_cast<std::size_t>(aisle)].rows;
    for (const bool ascending : {true, false}) {
      const int first = ascending ? stops.front() : stops.back();
      const int last = ascending ? stops.back() : stops.front();
      const double walked = ascending ? inner : innerBack;
      const int firstSlot = places_[static_cast<std::size_t>(first)].slot;
      const int lastSlot = places_[static_cast<std::size_t>(last)].slot;
      // In from the low end when ascending, from the high end otherwise.
      double bestIn = kFar;
      // Only the cheapest entry matters: what follows depends on the first stop, not on how it was
      // reached.
      for (const State& state : states) {
        for (const int row : rows) {
          const int entry = EndPlace(row, !ascending, firstSlot);
          bestIn = std::min(bestIn, state.metres + Leg(state.place, entry) + Leg(entry, first));
        }
      }
      // Both ends are tried for both directions, so a picker may turn round and leave where they
      // came in; the leg from the last stop to the exit carries that cost.
      for (const bool outHigh : {true, false}) {
        for (const int row : rows) {
          const int exit = EndPlace(row, outHigh, lastSlot);
          const double metres = bestIn + walked + Leg(last, exit);
          // With two rows and one stop, both directions end at the same four exits, so four states
          // remain instead of eight. Differing slots of the outer stops can leave up to eight.
          auto same = std::find_if(next.begin(), next.end(),
                                   [exit](const State& s) { return s.place == exit; });
          if (same == next.end())
            next.push_back({exit, metres});
          else
            same->metres = std::min(same->metres, metres);
        }
      }
    }
    states = std::move(next);
  }
  // Reached with no positions, or when none of them could be placed as a stop.
  if (!anything)
    return 0;
  // The way home is added before comparing, as the cheapest exit so far may lie farther from the
  // start.
  double best = kFar;
  for (const State& state : states)
    best = std::min(best, state.metres + Leg(state.place, start_));
  return best;
}

}  // namespace trasor
