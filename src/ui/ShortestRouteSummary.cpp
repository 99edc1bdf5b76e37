/*
 * Builds the two-line text that compares the shortest routes, one ending at the last stop and one
 * returning to the start, with the planned route. PathSummary writes both lines in one pattern,
 * and addresses left off the route follow at the end of the second.
 */
#include "ui/ShortestRouteSummary.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/NumberText.h"
#include "shortest/ShortestGap.h"

namespace trasor {
namespace {

long long WholeMetres(float metres) {
  return static_cast<long long>(RoundHalfEven(static_cast<long double>(metres)));
}

std::string Quality(const ShortestPath& path) {
  return " (" + QualityText(path) + ")";
}

std::string PathSummary(const char* name, const ShortestPath& path, float plannedM,
                        bool plannedRouteKnown) {
  std::string text = std::string(name) + " " + FormatInt(path.lengthM) + " m" + Quality(path);
  if (plannedRouteKnown) {
    // The planned length is rounded before subtracting, so the difference agrees with the metres
    // printed: 812.4 m against 790 m reads 812 and 22.
    const long long planned = WholeMetres(plannedM);
    text += ", optimální cesta " + FormatInt(planned) + " m, rozdíl " +
            FormatInt(planned - path.lengthM) + " m";
  }
  text += ", " + FormatReal(path.effortMin) + " min";
  return text;
}

}  // namespace

std::string ShortestRouteSummary(const ShortestRoutes& routes, bool plannedRouteKnown) {
  std::string text = PathSummary("Nejkratší trasa: bez návratu", routes.open, routes.plannedOpenM,
                                 plannedRouteKnown) +
                     "\n" +
                     PathSummary("s návratem na start", routes.roundTrip, routes.plannedRoundTripM,
                                 plannedRouteKnown);
  // Without such addresses the heading is left out too.
  if (!routes.notOnRoute.empty()) {
    text += "; mimo trasu:";
    for (const std::string& address : routes.notOnRoute)
      text += " " + address;
  }
  return text;
}

}  // namespace trasor
