#pragma once

#include <optional>
#include <string>

namespace trasor {

// What one picker tour may hold. A day is split only under at least one cap, so that it never
// silently becomes one giant tour.
struct TourCaps {
  std::optional<long double> minutes;  // the tour's effort, minutes (unrounded formula)
  std::optional<int> positions;        // distinct positions
  std::optional<int> pallets;          // ceil(positions / q)

  bool Any() const { return minutes || positions || pallets; }
};

// The caps' names as the day document and the tours table give them.
namespace cap_names {
inline constexpr const char* kMinutes = "minutes";
inline constexpr const char* kPositions = "positions";
inline constexpr const char* kPallets = "pallets";
}  // namespace cap_names

// The measures of a tour that the caps are checked on.
struct TourMeasures {
  long double effortMin = 0;
  int positions = 0;
  float q = 1;  // positions per pallet, as the effort takes it
};

int PalletsOf(int positions, float q);

// The first cap the measures break (positions, pallets, minutes), or nullopt.
std::optional<std::string> BrokenCap(const TourCaps& caps, const TourMeasures& measures);

// The share of the tightest cap a tour takes: the largest of its measure / cap over the caps
// given, 0 without caps.
long double CapShare(const TourCaps& caps, const TourMeasures& measures);

}  // namespace trasor
