#pragma once

#include <string>

namespace trasor {

// The four effort parameters as the user typed them; BatchEffort converts them.
struct EffortParams {
  std::string v = "0,2";  // travel speed, m/s
  std::string U = "60";   // time at one position, s
  std::string W = "45";   // time for one pallet change, s
  std::string q = "10";   // positions served per pallet
};

}  // namespace trasor
