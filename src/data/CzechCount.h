#pragma once

#include <string>

#include "data/NumberText.h"

namespace trasor {

// A count with the Czech noun form it takes: 1 znak, 2 to 4 znaky, 0 and 5 on znaků.
inline std::string CzechCount(long long count, const char* one, const char* twoToFour,
                              const char* many) {
  const char* noun = count == 1 ? one : count >= 2 && count <= 4 ? twoToFour : many;
  return FormatInt(count) + " " + noun;
}

}  // namespace trasor
