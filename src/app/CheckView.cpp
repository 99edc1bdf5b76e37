#include "app/CheckView.h"

#include "app/RowNoteText.h"
#include "data/NumberText.h"

namespace trasor {

GridView CheckView(const std::vector<RowNote>& notes) {
  GridView view;
  view.headers = {"ŘÁDEK", "ADRESA", "OBJEDNÁVKA", "CO", "PROČ"};
  for (const RowNote& note : notes) {
    view.rows.push_back(
        {RowsOfNote(note), note.address, note.order, KindWords(note.kind), note.reason});
  }
  if (view.rows.empty())
    view.rows.emplace_back(view.headers.size());
  return view;
}

}  // namespace trasor
