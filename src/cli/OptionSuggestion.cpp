#include "cli/OptionSuggestion.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace trasor::cli {
namespace {

// The name without dashes and value, in lower case: "--Speed=0,3" -> "speed". Case counts for
// nothing here, so that "--u" finds "--U".
std::string Bare(std::string_view option) {
  option.remove_prefix(std::min(option.find_first_not_of('-'), option.size()));
  option = option.substr(0, option.find('='));
  std::string bare(option);
  std::transform(bare.begin(), bare.end(), bare.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return bare;
}

// Near enough to name: at most two edits, and fewer edits than the known name has characters
// (so that "-x" does not turn into "--v"); or the start of a longer name ("--time" for
// "--time-per-position").
bool Near(const std::string& typed, const std::string& known, std::size_t distance) {
  const bool startsKnown = typed.size() >= 3 && known.compare(0, typed.size(), typed) == 0;
  return startsKnown || (distance <= 2 && distance < known.size());
}

std::size_t Dashes(std::string_view option) {
  return std::min(option.find_first_not_of('-'), option.size());
}

}  // namespace

std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::optional<std::string> NearestOption(std::string_view typed,
                                         const std::vector<std::string>& known) {
  const std::string bare = Bare(typed);
  if (bare.empty())
    return std::nullopt;
  std::optional<std::string> best;
  std::size_t bestDistance = 0;
  for (const std::string& name : known) {
    const std::string candidate = Bare(name);
    const std::size_t distance = EditDistance(bare, candidate);
    if (!Near(bare, candidate, distance))
      continue;
    // A start of a longer name ranks as one edit away: "--spe" is nearer "--speed" than "--v".
    const std::size_t rank = candidate.compare(0, bare.size(), bare) == 0
                                 ? std::min<std::size_t>(distance, 1)
                                 : distance;
    // Between equals, the name written with as many dashes wins: "-Q" means "-q", not "--q".
    const bool sameDashes = Dashes(name) == Dashes(typed);
    if (!best || rank < bestDistance ||
        (rank == bestDistance && sameDashes && Dashes(*best) != Dashes(typed))) {
      best = name;
      bestDistance = rank;
    }
  }
  return best;
}

}  // namespace trasor::cli
