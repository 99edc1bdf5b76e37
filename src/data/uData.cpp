/*
 * Holds the batch as one vector of text records and reads those texts as numbers only while
 * sorting. Every access by index goes through At, so its bounds check comes before each read or
 * write. Test and Poradi are the fields that later steps change in place: DistinctPositions goes
 * by the Test values at the moment of the call, and SortByPoradi by the Poradi values.
 */
#include "data/uData.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "data/ListIndex.h"
#include "data/NumberText.h"
#include "data/ReverseTieSort.h"

namespace trasor {

void TSeznamd::AddData(std::string objednavka, std::string adresa, std::string pnc,
                       std::string popis, std::string kusu, std::string poradi, std::string test) {
  // The values must follow the declaration order of TData; all are strings, so two swapped ones
  // would still compile.
  lines_.push_back(TData{std::move(objednavka), std::move(adresa), std::move(pnc), std::move(popis),
                         std::move(kusu), std::move(poradi), std::move(test)});
}

void TSeznamd::Clear() {
  lines_.clear();
}

int TSeznamd::Count() const {
  return static_cast<int>(lines_.size());
}

const TData& TSeznamd::At(int i) const {
  return CheckedAt(lines_, i, "batch lines");
}
TData& TSeznamd::At(int i) {
  return CheckedAt(lines_, i, "batch lines");
}

const std::string& TSeznamd::GetObjednavka(int i) const {
  return At(i).Objednavka;
}
const std::string& TSeznamd::GetAdresa(int i) const {
  return At(i).Adresa;
}
const std::string& TSeznamd::GetPnc(int i) const {
  return At(i).Pnc;
}
const std::string& TSeznamd::GetPopis(int i) const {
  return At(i).Popis;
}
const std::string& TSeznamd::GetKusu(int i) const {
  return At(i).Kusu;
}
const std::string& TSeznamd::GetPoradi(int i) const {
  return At(i).Poradi;
}
const std::string& TSeznamd::GetTest(int i) const {
  return At(i).Test;
}

void TSeznamd::SetPoradi(int i, std::string poradi) {
  At(i).Poradi = std::move(poradi);
}
void TSeznamd::SetTest(int i, std::string test) {
  At(i).Test = std::move(test);
}

bool TSeznamd::ContainsAdresa(const std::string& adresa) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&adresa](const TData& line) { return line.Adresa == adresa; });
}

void TSeznamd::SortByPoradi() {
  if (lines_.size() < 2)
    return;  // nothing to order, and no key is read
  std::vector<long double> keys;
  keys.reserve(lines_.size());
  for (const TData& line : lines_)
    keys.push_back(ParseReal(line.Poradi));
  // Poradi "2", "1", "2" on lines A, B, C gives B, C, A: the strict comparison treats A and C as
  // equal, and their order turns round.
  SortReversingTies(lines_, std::move(keys), [](long double x, long double y) { return x < y; });
}

std::vector<std::string> DistinctPositions(const TSeznamd& lines) {
  std::vector<std::string> positions;
  std::unordered_set<std::string> seen;
  for (const TData& line : lines.Lines()) {
    // Test is checked before the insert, so a line left out does not hide a later line that takes
    // part with the same address.
    if (line.Test == "0" && seen.insert(line.Adresa).second)
      positions.push_back(line.Adresa);
  }
  return positions;
}

}  // namespace trasor
