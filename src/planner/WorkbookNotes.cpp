/*
 * Turns facts about a workbook into notes in a fixed order: first the sheet that was read, then
 * one note for each merged range that begins in the batch columns, last a single note for the
 * hidden rows that were taken. The helpers return nullopt when there is nothing to tell, so a
 * plain workbook with one sheet gives an empty list. Row indexes are 0-based here and turn 1-based
 * only in the text.
 */
#include "planner/WorkbookNotes.h"

#include <optional>
#include <string>
#include <utility>

#include "data/CellName.h"
#include "data/CellQuote.h"
#include "data/CzechCount.h"
#include "data/NumberText.h"
#include "data/RowRules.h"

namespace trasor {

namespace {

RowNote WorkbookNote(std::string reason) {
  RowNote note;
  note.kind = NoteKind::workbook;
  note.reason = std::move(reason);
  return note;
}

// A negative row is turned away before the cast, which would make a huge index of it.
bool IsTaken(const CellTable& table, int row) {
  return row >= 0 && JudgeRow(table, static_cast<std::size_t>(row)) == RowVerdict::Taken;
}

// "má 3 listy, načten je první list „Dávka“; ten je skrytý; otevírá se na jiném listu", each part
// only when it holds (the front ends put "sešit" before it).
std::optional<RowNote> SheetNote(const WorkbookFacts& facts) {
  const std::size_t sheets = facts.sheetNames.size();
  if (sheets <= 1 && !facts.sheetReadHidden && !facts.anotherSheetActive)
    return std::nullopt;
  // With an index outside the list of names the note is still written, only without the quoted
  // name.
  const bool named = facts.sheetRead >= 0 && static_cast<std::size_t>(facts.sheetRead) < sheets;
  std::string name;
  if (named) {
    name = ' ';
    name += QuotedCell(facts.sheetNames[static_cast<std::size_t>(facts.sheetRead)]);
  }
  std::string reason;
  if (sheets > 1) {
    reason = "má " + CzechCount(static_cast<long long>(sheets), "list", "listy", "listů") +
             ", načten je " + (facts.sheetRead == 0 ? "první list" : "list") + name;
  } else {
    reason = "načten je list" + name;
  }
  if (facts.sheetReadHidden)
    reason += "; ten je skrytý";
  if (facts.anotherSheetActive)
    reason += "; otevírá se na jiném listu";
  return WorkbookNote(std::move(reason));
}

// Consecutive rows as "4", "7–9", joined by ", "; worksheet rows, 1-based.
std::string RowSpans(const std::vector<int>& rows) {
  std::string text;
  // Rows must ascend. For 3, 6, 7, 8 the first pass writes "4", the second runs j to the last row
  // and writes "7–9", and i then stands past the end.
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
      ++j;
    if (!text.empty())
      text += ", ";
    text += FormatInt(rows[i] + 1);
    if (j > i)
      text += "–" + FormatInt(rows[j] + 1);
    i = j + 1;
  }
  return text;
}

std::optional<RowNote> HiddenRowsNote(const CellTable& table, const WorkbookFacts& facts) {
  std::vector<int> rows;
  for (const int row : facts.hiddenRows) {
    // Comparing with the last row kept drops a repeat only where equal rows stand next to each
    // other.
    if (IsTaken(table, row) && (rows.empty() || rows.back() != row))
      rows.push_back(row);
  }
  if (rows.empty())
    return std::nullopt;
  if (rows.size() == 1)
    return WorkbookNote("skrytý řádek " + RowSpans(rows) + " se plánuje také");
  return WorkbookNote("skryté řádky " + RowSpans(rows) + " se plánují také");
}

}  // namespace

std::vector<RowNote> WorkbookNotes(const CellTable& table, const WorkbookFacts& facts) {
  std::vector<RowNote> notes;
  if (std::optional<RowNote> sheet = SheetNote(facts))
    notes.push_back(std::move(*sheet));
  for (const CellRange& range : facts.mergedRanges) {
    // The first column decides: a range reaches rightwards from there, so one that begins past the
    // batch columns cannot touch them.
    if (range.firstColumn < static_cast<int>(kBatchColumnCount)) {
      notes.push_back(WorkbookNote("sloučené buňky " + RangeName(range) +
                                   " ve sloupcích dávky; hodnotu má jen první buňka sloučení"));
    }
  }
  if (std::optional<RowNote> hidden = HiddenRowsNote(table, facts))
    notes.push_back(std::move(*hidden));
  return notes;
}

}  // namespace trasor
