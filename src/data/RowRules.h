#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CellTable.h"

namespace trasor {

// The five batch columns of an imported table (A to E); later columns take no part in the batch.
inline constexpr std::size_t kOrderColumn = 0;
inline constexpr std::size_t kAddressColumn = 1;
inline constexpr std::size_t kPncColumn = 2;
inline constexpr std::size_t kPopisColumn = 3;
inline constexpr std::size_t kPiecesColumn = 4;
inline constexpr std::size_t kBatchColumnCount = 5;

// Characters (UTF-8 code points) of a position address.
inline constexpr std::size_t kAddressLength = 9;

// What the row rules make of one row of the table.
enum class RowVerdict : std::uint8_t {
  Empty,    // the pieces cell is empty: the row is skipped as an empty row
  Refused,  // the address is not 9 characters or does not end in a, b or c
  Taken,    // the row becomes a batch line
};

// Only the length and the lower-case level letter are checked; whether the rack row, section and
// slot exist is left to the planning that reads them. The length counts characters, not bytes:
// "08-07-éc" has 8 and is refused, "08-07-1éc" has 9.
bool IsRackAddress(const std::string& address);

RowVerdict JudgeRow(const CellTable& table, std::size_t row);

}  // namespace trasor
