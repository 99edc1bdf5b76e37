/*
 * Tests a tour's measures against whichever caps are set, either naming the first one exceeded or
 * giving the fullest one's share, with both counting pallets through PalletsOf.
 */
#include "tours/TourCaps.h"

#include <algorithm>
#include <cmath>

namespace trasor {

int PalletsOf(int positions, float q) {
  if (positions <= 0)
    return 0;
  // A started pallet counts whole: 33 positions at q 16 give 2.0625, so 3. q must not be 0.
  return static_cast<int>(std::ceil(static_cast<long double>(positions) / q));
}

std::optional<std::string> BrokenCap(const TourCaps& caps, const TourMeasures& measures) {
  // A measure equal to its cap still fits.
  if (caps.positions && measures.positions > *caps.positions)
    return std::string(cap_names::kPositions);
  if (caps.pallets && PalletsOf(measures.positions, measures.q) > *caps.pallets)
    return std::string(cap_names::kPallets);
  if (caps.minutes && measures.effortMin > *caps.minutes)
    return std::string(cap_names::kMinutes);
  return std::nullopt;
}

long double CapShare(const TourCaps& caps, const TourMeasures& measures) {
  long double share = 0;
  if (caps.positions)
    share = std::max(share, static_cast<long double>(measures.positions) / *caps.positions);
  if (caps.pallets) {
    // Rises in whole-pallet steps: 17 positions at q 16 under a cap of 4 give 2/4.
    share = std::max(
        share, static_cast<long double>(PalletsOf(measures.positions, measures.q)) / *caps.pallets);
  }
  if (caps.minutes)
    share = std::max(share, measures.effortMin / *caps.minutes);
  return share;
}

}  // namespace trasor
