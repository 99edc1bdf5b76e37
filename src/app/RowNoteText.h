#pragma once

#include <string>
#include <vector>

#include "data/RowNote.h"

namespace trasor {

// The batch check's notes as the front ends word them.

// What the note says of its row, in Czech words (the column CO of "Kontrola dávky"):
// "nepřevzat", "zastaví trasu", "mimo trasu", "podezřelý", "přeskočen", "sešit".
std::string KindWords(NoteKind kind);

// One line for standard error, made safe for a terminal:
// "řádek 4: 08-0x-01c — sekce není číslo; trasa se nespočte"; a row without an address leaves
// the address out ("řádek 2: adresa chybí; …"), a workbook note reads "sešit: …".
std::string NoteLine(const RowNote& note);

// The short list for the detail text of the import's message box: one line per note (row,
// address, what), at most `maxLines` of them and then how many more the view "Kontrola dávky"
// shows. Empty when there is nothing to say.
std::string NotesDetailText(const std::vector<RowNote>& notes, std::size_t maxLines = 20);

}  // namespace trasor
