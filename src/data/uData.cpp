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

namespace {

// The whole number of a route place as its text stands, digits alone ("1" to "99999", the places
// and the mark of lines off the route); -1 for any other text, which the full reading handles.
int PlainPlace(const std::string& text) {
  if (text.empty() || text.size() > 7)
    return -1;
  int place = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return -1;
    place = place * 10 + (c - '0');
  }
  return place;
}

// The order SortReversingTies gives, by counting: the lines of each place in reverse of their
// order.
std::vector<std::size_t> CountedOrder(const std::vector<int>& places) {
  const int largest = *std::max_element(places.begin(), places.end());
  std::vector<std::size_t> firstOfPlace(static_cast<std::size_t>(largest) + 2, 0);
  for (const int place : places)
    ++firstOfPlace[static_cast<std::size_t>(place) + 1];
  for (std::size_t k = 1; k < firstOfPlace.size(); ++k)
    firstOfPlace[k] += firstOfPlace[k - 1];
  std::vector<std::size_t> order(places.size());
  for (std::size_t i = places.size(); i-- > 0;)
    order[firstOfPlace[static_cast<std::size_t>(places[i])]++] = i;
  return order;
}

// The lines move in route order, which is far from their batch order: a batch of a hundred
// thousand lines waits on memory for most of the move unless the lines to come are fetched ahead.
void MoveIntoOrder(std::vector<TData>& lines, const std::vector<std::size_t>& order) {
  constexpr std::size_t kAhead = 16;
  std::vector<TData> sorted;
  sorted.reserve(lines.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k + kAhead < order.size()) {
      const char* ahead = reinterpret_cast<const char*>(&lines[order[k + kAhead]]);
      for (std::size_t byte = 0; byte < sizeof(TData); byte += 64)
        __builtin_prefetch(ahead + byte);
    }
    sorted.push_back(std::move(lines[order[k]]));
  }
  lines = std::move(sorted);
}

}  // namespace

void TSeznamd::SortByPoradi() {
  if (lines_.size() < 2)
    return;  // nothing to order, and no key is read
  std::vector<int> places;
  places.reserve(lines_.size());
  for (const TData& line : lines_) {
    places.push_back(PlainPlace(line.Poradi));
    if (places.back() < 0)
      break;
  }
  if (places.size() == lines_.size() && places.back() >= 0) {
    MoveIntoOrder(lines_, CountedOrder(places));
    return;
  }
  // Some place is no plain whole number: every key is read as a number first, so that one that
  // is none stops the sort with the list untouched.
  std::vector<long double> keys;
  keys.reserve(lines_.size());
  for (const TData& line : lines_)
    keys.push_back(ParseReal(line.Poradi));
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
