/*
 * Turns batch lines already in walking order into the rows and header figures of the picker list,
 * and supplies the header's time text. One pass numbers the stops and collects distinct orders and
 * addresses, so the caller's line order decides the numbering.
 */
#include "print/PickerSheet.h"

#include <ctime>
#include <filesystem>
#include <set>

#include "data/NoneMarker.h"
#include "data/NumberText.h"

namespace trasor {

namespace {

constexpr const char* kOffTheRoute = "–";

std::string RoutePlaceOf(const TData& line) {
  return line.Poradi == kNoneText ? kOffTheRoute : line.Poradi;
}

}  // namespace

PickerSheet PickerSheetOf(const TSeznamd& linesInOrder, PickerFacts facts, PickerNumbers numbers) {
  PickerSheet sheet;
  sheet.facts = std::move(facts);
  // A path ending in a separator has no file name; the given text then stays.
  const std::string name = std::filesystem::path(sheet.facts.workbook).filename().string();
  if (!name.empty())
    sheet.facts.workbook = name;
  std::set<std::string> orders;
  std::set<std::string> positions;
  long long place = 0;
  const std::string* previous = nullptr;
  for (const TData& line : linesInOrder.Lines()) {
    // Only a change of address starts a new stop: addresses A, A, B, A number 1, 1, 2, 3, while
    // sheet.positions counts 2.
    if (previous == nullptr || *previous != line.Adresa)
      ++place;
    previous = &line.Adresa;
    orders.insert(line.Objednavka);
    positions.insert(line.Adresa);
    sheet.rows.push_back(
        {numbers == PickerNumbers::RoutePlaces ? RoutePlaceOf(line) : FormatInt(place), line.Adresa,
         line.Objednavka, line.Pnc, line.Popis, line.Kusu});
  }
  sheet.orders = orders.size();
  sheet.positions = positions.size();
  return sheet;
}

std::string PrintedAtNow() {
  const std::time_t now = std::time(nullptr);
  // tm_mon counts from 0 and tm_year from 1900, hence the additions below; only minutes are
  // padded, as in 9:05.
  std::tm local{};
  localtime_r(&now, &local);
  std::string minutes = FormatInt(local.tm_min);
  if (minutes.size() < 2)
    minutes.insert(minutes.begin(), '0');
  return FormatInt(local.tm_mday) + ". " + FormatInt(local.tm_mon + 1) + ". " +
         FormatInt(local.tm_year + 1900) + " " + FormatInt(local.tm_hour) + ":" + minutes;
}

}  // namespace trasor
