#pragma once

#include <optional>
#include <string>

#include "shortest/ShortestRoute.h"

namespace trasor {

// What is proven of a shortest route's length, as the front ends show it. The engine rounds its
// bound down and its gap up; shown with fewer digits they are rounded the same way again, so that
// what a dispatcher reads stays proven.

// The proven gap in per cent, rounded up to `decimals` places; nullopt when no bound was worked
// out.
std::optional<long double> GapPercentUp(const ShortestPath& path, int decimals);

// The lower bound in metres, rounded down to the centimetre; nullopt when none was worked out.
std::optional<long double> LowerBoundDownM(const ShortestPath& path);

// "≤ 1,8 % nad optimem" (a tenth of a per cent, rounded up) for a route the search found; empty
// for a route proven the shortest, of which "prokazatelně nejkratší" says more, and when no bound
// was worked out.
std::string GapText(const ShortestPath& path);

// What is known of a shortest route's length, in the one wording of every front end (the
// summary, the window's status line, the map's legend): "prokazatelně nejkratší" for a route
// proven the shortest; "nejlepší nalezená, ≤ 1,8 % nad optimem" for one the search found, or
// "nejlepší nalezená" without a bound; for a search that was stopped "výpočet zastaven, nejlepší
// dosud nalezená", with the gap where there is one.
std::string QualityText(const ShortestPath& path);

}  // namespace trasor
