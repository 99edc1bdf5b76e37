/*
 * Builds the phrase from a total and a list that may be shorter than it, so the remainder is
 * counted from the total.
 */
#include "planner/WorksheetRowsText.h"

#include "data/NumberText.h"

namespace trasor {

std::string OnWorksheetRows(const std::vector<int>& rows) {
  return OnWorksheetRows(rows, rows.size());
}

std::string OnWorksheetRows(const std::vector<int>& first, std::size_t total) {
  if (total == 0 || first.empty())
    return {};
  if (total == 1)
    return "na řádku " + FormatInt(first.front());
  std::size_t named = total > kRowsNamedInText ? kRowsNamedInText : total;
  named = named < first.size() ? named : first.size();
  std::string text = "na řádcích ";
  for (std::size_t i = 0; i < named; ++i) {
    // Three rows end in " a "; of twelve, eight are joined by commas and "a dalších 4" follows.
    if (i > 0)
      text += i + 1 == named && named == total ? " a " : ", ";
    text += FormatInt(first[i]);
  }
  if (named < total)
    text += " a dalších " + FormatInt(static_cast<long long>(total - named));
  return text;
}

}  // namespace trasor
