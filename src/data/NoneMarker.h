#pragma once

#include <string_view>

namespace trasor {

// Stands for a missing node index and for a value not yet set, as a number and as a text.
inline constexpr int kNone = 99999;
inline constexpr std::string_view kNoneText = "99999";

}  // namespace trasor
