#include "data/RowRules.h"

#include "text/Utf8Text.h"

namespace trasor {

namespace {

bool IsLevelLetter(char c) {
  return c == 'a' || c == 'b' || c == 'c';
}

}  // namespace

// A lower-case ASCII letter as the last byte is the last character too: no byte of a multi-byte
// UTF-8 sequence is ASCII.
bool IsRackAddress(const std::string& address) {
  return CodePointCount(address) == kAddressLength && IsLevelLetter(address.back());
}

RowVerdict JudgeRow(const CellTable& table, std::size_t row) {
  if (CellAt(table, row, kPiecesColumn).empty())
    return RowVerdict::Empty;
  return IsRackAddress(CellAt(table, row, kAddressColumn)) ? RowVerdict::Taken
                                                           : RowVerdict::Refused;
}

}  // namespace trasor
