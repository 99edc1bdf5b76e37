#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace trasor::cli {

// The bytes of `in` up to its end, but never more than `limit` + 1: one byte beyond the limit is
// enough for the reader to refuse the workbook as too large, without holding the rest.
std::string ReadAtMost(std::istream& in, std::size_t limit);

}  // namespace trasor::cli
