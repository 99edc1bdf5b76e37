#pragma once

#include <string>
#include <vector>

#include "data/RowNote.h"

namespace trasor {

// The batch check's notes as the front ends word them.

// What the note says of its row, in Czech words (the column CO of "Kontrola dávky"):
// "nepřevzat", "zastaví trasu", "mimo trasu", "podezřelý", "přeskočen", "sešit".
std::string KindWords(NoteKind kind);

// The rows a note speaks of as the check view shows them: "4", a run "2–1048577", "" for the
// workbook.
std::string RowsOfNote(const RowNote& note);

// One line for standard error, made safe for a terminal:
// "řádek 4: 08-0x-01c — sekce není číslo; trasa se nespočte"; a row without an address leaves
// the address out ("řádek 2: adresa chybí; …"), a run of rows reads "řádky 2–1048577: …", a
// workbook note "sešit: …".
std::string NoteLine(const RowNote& note);

// The short list for the detail text of the import's message box: one line per note (row,
// address, what), at most `maxLines` of them and then how many more the view "Kontrola dávky"
// shows. Empty when there is nothing to say.
std::string NotesDetailText(const std::vector<RowNote>& notes, std::size_t maxLines = 20);

}  // namespace trasor
