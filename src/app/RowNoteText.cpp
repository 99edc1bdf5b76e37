/*
 * Words the batch check's notes in Czech for people: RowsOfNote gives the row numbers, NoteLine
 * builds one line around them, and NotesDetailText joins such lines up to a limit.
 */
#include "app/RowNoteText.h"

#include "data/NumberText.h"
#include "text/Utf8Text.h"

namespace trasor {

std::string KindWords(NoteKind kind) {
  switch (kind) {
    case NoteKind::refused:
      return "nepřevzat";
    case NoteKind::stops_route:
      return "zastaví trasu";
    case NoteKind::off_route:
      return "mimo trasu";
    case NoteKind::suspicious:
      return "podezřelý";
    case NoteKind::skipped:
      return "přeskočen";
    case NoteKind::workbook:
      return "sešit";
  }
  // Reached only by a value outside the kinds above; without a default case, a compiler can warn
  // about a kind left out.
  return "";
}

std::string RowsOfNote(const RowNote& note) {
  if (!note.row)
    return {};
  if (!note.IsRun())
    return FormatInt(*note.row);
  return FormatInt(*note.row) + "–" + FormatInt(note.LastRow());
}

std::string NoteLine(const RowNote& note) {
  std::string line = !note.row      ? std::string("sešit: ")
                     : note.IsRun() ? "řádky " + RowsOfNote(note) + ": "
                                    : "řádek " + RowsOfNote(note) + ": ";
  if (note.row && !note.address.empty())
    line += note.address + " — ";
  line += note.reason;
  // Made safe last, so that address and reason both pass through it.
  return TerminalSafe(line);
}

std::string NotesDetailText(const std::vector<RowNote>& notes, std::size_t maxLines) {
  std::string text;
  const std::size_t shown = notes.size() < maxLines ? notes.size() : maxLines;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0)
      text += "\n";
    text += NoteLine(notes[i]);
  }
  // With 25 notes and a limit of 20, twenty lines are followed by a count of 5.
  if (shown < notes.size()) {
    text += "\n… a dalších " + FormatInt(static_cast<long long>(notes.size() - shown)) +
            " (Data → Kontrola dávky)";
  }
  return text;
}

}  // namespace trasor
