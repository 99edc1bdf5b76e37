#include "data/RowRules.h"

#include "text/Utf8Text.h"

namespace trasor {

namespace {

bool IsLevelLetter(char c) {
  return c == 'a' || c == 'b' || c == 'c';
}

}  // namespace

// A lower-case ASCII letter as the last byte is the last character too: no byte of a multi-byte
// UTF-8 sequence is ASCII. A character takes one to four bytes, so a text outside 9 to 36 bytes
// is no address without counting its characters: a long cell repeated down a million rows costs
// the rules nothing.
bool IsRackAddress(const std::string& address) {
  constexpr std::size_t kMaxBytesPerCharacter = 4;
  if (address.size() < kAddressLength || address.size() > kAddressLength * kMaxBytesPerCharacter)
    return false;
  return CodePointCount(address) == kAddressLength && IsLevelLetter(address.back());
}

RowVerdict JudgeRow(const CellTable& table, std::size_t row) {
  if (CellAt(table, row, kPiecesColumn).empty())
    return RowVerdict::Empty;
  return IsRackAddress(CellAt(table, row, kAddressColumn)) ? RowVerdict::Taken
                                                           : RowVerdict::Refused;
}

}  // namespace trasor
