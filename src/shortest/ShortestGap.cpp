/*
 * Turns a route's gap and lower bound into display figures and Czech phrases, rounded so they
 * never overstate the proof.
 */
#include "shortest/ShortestGap.h"

#include <cmath>

#include "data/NumberText.h"

namespace trasor {

std::optional<long double> GapPercentUp(const ShortestPath& path, int decimals) {
  if (!path.gapPct)
    return std::nullopt;
  const long double scale = std::pow(10.0L, decimals);
  // Rounding up keeps the claim true: 1.23 at one decimal becomes 12.3, 13, then 1.3.
  return std::ceil(static_cast<long double>(*path.gapPct) * scale) / scale;
}

std::optional<long double> LowerBoundDownM(const ShortestPath& path) {
  if (!path.lowerBoundM)
    return std::nullopt;
  // Down to centimetres, 123.456 to 123.45, so it stays a lower bound.
  return std::floor(static_cast<long double>(*path.lowerBoundM) * 100) / 100;
}

std::string GapText(const ShortestPath& path) {
  const std::optional<long double> gap = GapPercentUp(path, 1);
  if (path.exact || !gap)
    return {};
  return "≤ " + FormatReal(*gap) + " % nad optimem";
}

std::string QualityText(const ShortestPath& path) {
  // An exact path stopped early falls through; GapText then adds nothing.
  if (path.exact && !path.stoppedEarly)
    return "prokazatelně nejkratší";
  std::string text =
      path.stoppedEarly ? "výpočet zastaven, nejlepší dosud nalezená" : "nejlepší nalezená";
  if (const std::string gap = GapText(path); !gap.empty())
    text += ", " + gap;
  return text;
}

}  // namespace trasor
