#include "app/CheckView.h"

#include "app/RowNoteText.h"
#include "data/NumberText.h"

namespace trasor {

GridView CheckView(const std::vector<RowNote>& notes) {
  GridView view;
  view.name = "Kontrola dávky";
  view.headers = {"ŘÁDEK", "ADRESA", "OBJEDNÁVKA", "CO", "PROČ"};
  // The worksheet row is what a spreadsheet user sorts by; a workbook note leaves it empty, and a
  // run of rows ("2–1048577") stays the text it reads.
  view.columnTypes = {NumberCell(), kTextCell, kTextCell, kTextCell, kTextCell};
  for (const RowNote& note : notes) {
    view.rows.push_back(
        {RowsOfNote(note), note.address, note.order, KindWords(note.kind), note.reason});
    if (note.IsRun())
      view.SetCellType(view.rows.size() - 1, 0, kTextCell);
  }
  if (view.rows.empty())
    view.rows.emplace_back(view.headers.size());
  return view;
}

}  // namespace trasor
