#include "print/PickerSheet.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "data/NoneMarker.h"
#include "data/NumberText.h"
#include "data/PiecesCheck.h"

namespace trasor {

namespace {

constexpr const char* kOffTheRoute = "–";
constexpr const char* kNotReached = "trasa k pozici nevede";

using NoteKey = std::pair<std::string, std::string>;  // address, order number

// What the list prints of a note: the finding without what follows from it for the route (the
// POZOR column and the off-route section say that), and a duplicate without the other row's
// number, which the picker cannot look up and which differs between the copies.
std::string ShortReason(const std::string& reason) {
  std::string text = reason.substr(0, reason.find("; "));
  if (const std::size_t other = text.find(" jako na řádku "); other != std::string::npos)
    text = text.substr(0, other) + " jako jiný řádek";
  return text;
}

// The notes that speak of a line the batch holds; refused and skipped rows never became one.
std::map<NoteKey, std::string> FlagsOf(const std::vector<RowNote>& notes) {
  std::map<NoteKey, std::string> flags;
  for (const RowNote& note : notes) {
    if (note.kind != NoteKind::stops_route && note.kind != NoteKind::off_route &&
        note.kind != NoteKind::suspicious)
      continue;
    std::string& flag = flags[{note.address, note.order}];
    const std::string reason = ShortReason(note.reason);
    if (flag.find(reason) != std::string::npos)
      continue;  // a duplicate's rows each say the same
    flag += (flag.empty() ? "" : "; ") + reason;
  }
  return flags;
}

// The pieces as a whole number, when the batch check would take them as one.
std::optional<long long> Pieces(const std::string& kusu) {
  if (kusu.empty() || PiecesProblem(kusu))
    return std::nullopt;
  const std::size_t first = kusu.find_first_not_of(' ');
  const std::size_t last = kusu.find_last_not_of(' ');
  try {
    return static_cast<long long>(ParseReal(kusu.substr(first, last - first + 1)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

PickerSheet PickerSheetOf(const TSeznamd& linesInOrder, PickerFacts facts,
                          const ServedPosition& served, const std::vector<RowNote>& notes) {
  PickerSheet sheet;
  sheet.facts = std::move(facts);
  const std::string name = std::filesystem::path(sheet.facts.workbook).filename().string();
  if (!name.empty())
    sheet.facts.workbook = name;
  const std::map<NoteKey, std::string> flags = FlagsOf(notes);
  std::set<std::string> orders;
  std::set<std::string> positions;
  std::unordered_map<std::string, std::size_t> stopOf;
  for (const TData& line : linesInOrder.Lines()) {
    orders.insert(line.Objednavka);
    positions.insert(line.Adresa);
    PickerRow row{{},          line.Poradi == kNoneText ? kOffTheRoute : line.Poradi,
                  line.Adresa, line.Objednavka,
                  line.Pnc,    line.Popis,
                  line.Kusu,   {}};
    if (const auto flag = flags.find({line.Adresa, line.Objednavka}); flag != flags.end())
      row.flag = flag->second;
    if (const std::optional<long long> pieces = Pieces(line.Kusu))
      sheet.totals.pieces += *pieces;
    else
      ++sheet.totals.linesWithoutPieces;
    if (!served(line.Adresa)) {
      if (row.flag.empty())
        row.flag = kNotReached;
      sheet.offRoute.push_back(std::move(row));
      continue;
    }
    // A stop is numbered where the walk first serves it; lines at it come together in walking
    // order, so the numbers run 1, 2, 3 … down the list.
    const auto [stop, fresh] = stopOf.emplace(line.Adresa, stopOf.size() + 1);
    (void)fresh;
    row.stop = FormatInt(static_cast<long long>(stop->second));
    sheet.rows.push_back(std::move(row));
  }
  sheet.orders = orders.size();
  sheet.positions = positions.size();
  for (const std::vector<PickerRow>* part : {&sheet.rows, &sheet.offRoute}) {
    sheet.flagged += static_cast<std::size_t>(std::count_if(
        part->begin(), part->end(), [](const PickerRow& row) { return !row.flag.empty(); }));
  }
  sheet.totals.stops = stopOf.size();
  sheet.totals.lines = linesInOrder.Lines().size();
  sheet.totals.orders = orders.size();
  sheet.batchId = BatchChecksum(linesInOrder);
  return sheet;
}

ServedPosition ServedOnPlannedRoute(const TSeznamd& lines) {
  auto onRoute = std::make_shared<std::unordered_set<std::string>>();
  for (const TData& line : lines.Lines()) {
    if (line.Poradi != kNoneText)
      onRoute->insert(line.Adresa);
  }
  return [onRoute](const std::string& address) { return onRoute->count(address) != 0; };
}

std::string BatchChecksum(const TSeznamd& lines) {
  // FNV-1a over each line's fields, the lines' hashes sorted so that their order does not count.
  std::vector<std::uint64_t> hashes;
  hashes.reserve(lines.Lines().size());
  const auto mix = [](std::uint64_t hash, const std::string& text) {
    for (unsigned char c : text)
      hash = (hash ^ c) * 1099511628211ULL;
    return (hash ^ 0x1FU) * 1099511628211ULL;  // a field separator no cell holds
  };
  for (const TData& line : lines.Lines()) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::string* field :
         {&line.Objednavka, &line.Adresa, &line.Pnc, &line.Popis, &line.Kusu})
      hash = mix(hash, *field);
    hashes.push_back(hash);
  }
  std::sort(hashes.begin(), hashes.end());
  std::uint64_t all = 14695981039346656037ULL;
  for (std::uint64_t h : hashes) {
    for (int shift = 0; shift < 64; shift += 8)
      all = (all ^ ((h >> shift) & 0xFFU)) * 1099511628211ULL;
  }
  const auto folded = static_cast<std::uint32_t>(all ^ (all >> 32));
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (int shift = 28; shift >= 0; shift -= 4) {
    text += kHex[(folded >> shift) & 0xFU];
    if (shift == 16)
      text += '-';
  }
  return text;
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
