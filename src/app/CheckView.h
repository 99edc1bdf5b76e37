#pragma once

#include <vector>

#include "app/GridView.h"
#include "data/RowNote.h"

namespace trasor {

// "Kontrola dávky" (also the view's name): every note of the batch check, in its order, under
// ŘÁDEK, ADRESA, OBJEDNÁVKA, CO (the kind in Czech words) and PROČ. A workbook note has no row
// number; a note on a run of rows shows the run ("2–1048577").
GridView CheckView(const std::vector<RowNote>& notes);

}  // namespace trasor
