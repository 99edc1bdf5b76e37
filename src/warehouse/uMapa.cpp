/*
 * Fills the boundary map row by row and looks rows up by key. Both go through a key index kept in
 * step with the row vector, and indexed reads share one range check.
 */
#include "warehouse/uMapa.h"

#include <utility>

#include "data/ListIndex.h"
#include "data/NoneMarker.h"

namespace trasor {

void TSeznamm::AddMapa(std::string pozice, std::string souradniceZ, std::string souradniceX,
                       std::string posunZ) {
  if (index_.count(pozice) != 0)
    return;
  // Indexed before the push, while Count() is still the new row's position and pozice has not been
  // moved from.
  index_.emplace(pozice, Count());
  rows_.push_back(
      TMapa{std::move(pozice), std::move(souradniceZ), std::move(souradniceX), std::move(posunZ)});
}

int TSeznamm::IndexOfPozice(const std::string& key) const {
  const auto found = index_.find(key);
  return found == index_.end() ? kNone : found->second;
}

int TSeznamm::Count() const {
  return static_cast<int>(rows_.size());
}

const TMapa& TSeznamm::At(int i) const {
  return CheckedAt(rows_, i, "map");
}

const std::string& TSeznamm::GetPozice(int i) const {
  return At(i).Pozice;
}
const std::string& TSeznamm::GetSouradniceZ(int i) const {
  return At(i).SouradniceZ;
}
const std::string& TSeznamm::GetSouradniceX(int i) const {
  return At(i).SouradniceX;
}
const std::string& TSeznamm::GetPosunZ(int i) const {
  return At(i).PosunZ;
}

}  // namespace trasor
