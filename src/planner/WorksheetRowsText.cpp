/*
 * Puts worksheet row numbers into a Czech phrase, in the order given, and shortens a long list to
 * a count of the rest.
 */
#include "planner/WorksheetRowsText.h"

#include "data/NumberText.h"

namespace trasor {

namespace {

constexpr std::size_t kRowsNamed = 8;

}  // namespace

std::string OnWorksheetRows(const std::vector<int>& rows) {
  if (rows.empty())
    return {};
  if (rows.size() == 1)
    return "na řádku " + FormatInt(rows.front());
  const std::size_t named = rows.size() > kRowsNamed ? kRowsNamed : rows.size();
  std::string text = "na řádcích ";
  // " a " comes before the last row only when no rest follows: ten rows give eight with commas,
  // then " a dalších 2".
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0)
      text += i + 1 == named && named == rows.size() ? " a " : ", ";
    text += FormatInt(rows[i]);
  }
  if (named < rows.size())
    text += " a dalších " + FormatInt(static_cast<long long>(rows.size() - named));
  return text;
}

}  // namespace trasor
