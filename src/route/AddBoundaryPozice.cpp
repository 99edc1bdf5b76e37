#include <string>
#include <utility>

#include "route/uPozice.h"
#include "warehouse/Address.h"

namespace trasor {

namespace {

// Which end of a rack row an end node serves: 1 the low end (sections 4 to 14), 2 the high end
// (15 to 32), 0 neither.
int EndBand(int section) {
  if (section >= 4 && section <= 14)
    return 1;
  if (section >= 15 && section <= 32)
    return 2;
  return 0;
}

}  // namespace

// Rack row 1 is longer than its aisle partner and its first and last three sections are boundary
// places themselves: its end nodes (at sections 4 and 32) are only worth a node when the batch
// has places between them and the middle of the row. The taken test ignores the slot, so rack
// row 1 never gets a twin end node.
void TSeznamp::AddBoundaryPozice(std::string pozice, std::string hranicni, std::string pred,
                                 std::string po, std::string ulice) {
  const int band = EndBand(SectionOf(pozice));
  if (RackRowOf(pozice) != 1) {
    AddPozice(std::move(pozice), std::move(hranicni), std::move(pred), std::move(po),
              std::move(ulice));
    return;
  }
  const int section = SectionOf(pozice);
  const std::string letter = LevelLetterOf(pozice);
  bool lowFlag = false;
  bool highFlag = false;
  bool taken = false;
  for (int i = 0; i < Count(); ++i) {
    if (NodeRow(i) != 1)
      continue;
    const int s = NodeSection(i);
    const std::string l = LevelLetterOf(GetPozice(i));
    if ((s == 4 && l != "a") || (s >= 5 && s <= 14))
      lowFlag = true;
    if ((s >= 15 && s <= 31) || (s == 32 && l != "c"))
      highFlag = true;
    if (s == section && l == letter)
      taken = true;
  }
  if (((band == 1 && lowFlag) || (band == 2 && highFlag)) && !taken) {
    Append(std::move(pozice), std::move(hranicni), std::move(pred), std::move(po),
           std::move(ulice));
  }
}

}  // namespace trasor
