#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trasor::cli {

// Edits (insert, delete or replace one character) that turn `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The known option that a mistyped one most likely meant ("--spe" -> "--speed"), or nullopt when
// none is near enough to be worth naming. `typed` may carry one or two dashes and a "=value";
// `known` holds the names with their dashes.
std::optional<std::string> NearestOption(std::string_view typed,
                                         const std::vector<std::string>& known);

}  // namespace trasor::cli
