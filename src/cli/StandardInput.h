#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace trasor::cli {

// What standard input gave: the workbook's bytes, or why it holds no workbook to read.
struct StandardInputBytes {
  std::string bytes;
  std::optional<std::string> failure;  // Czech, e.g. "standardní vstup je složka"
};

// The bytes of `in` up to its end. Reading stops one byte beyond `limit`: the input is then
// refused as too large at once, and what was read is let go, so that a source without end (such
// as /dev/zero) never costs more than the limit. `descriptor` is the file behind `in` when it is
// one (-1 otherwise): a closed descriptor or a folder is named as what it is, not as an empty file.
StandardInputBytes ReadStandardInput(std::istream& in, int descriptor, std::size_t limit);

}  // namespace trasor::cli
