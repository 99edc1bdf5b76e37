#pragma once

#include <array>
#include <string_view>

namespace trasor {

struct BuiltInMapRow {
  std::string_view pozice;
  std::string_view souradniceZ;
  std::string_view souradniceX;
  std::string_view posunZ;
};

// The warehouse's 100 boundary places, in the order the map receives them.
extern const std::array<BuiltInMapRow, 100> kBuiltInMap;

}  // namespace trasor
