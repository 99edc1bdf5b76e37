#pragma once

#include <memory>
#include <vector>

#include "print/PickerListPrinter.h"
#include "print/PickerSheet.h"

class QPrintPreviewDialog;
class QWidget;

namespace trasor {

// "Soubor → Tisk seznamu pro obsluhu…": Qt's print preview of the printed picker list on a
// QPrinter set to A4 portrait; the pages are painted by PaintPickerList whenever the preview or
// the printer asks, so a page size or orientation chosen in the dialog is laid out anew.
// A painting failure cannot leave the dialog's slot; the dialog keeps its message (see
// ShowPickerListPreview).
std::unique_ptr<QPrintPreviewDialog> MakePickerListPreview(QWidget* parent, PickerSheet sheet,
                                                           PickerPrintOptions options = {});

// Opens the preview modally; throws ExportError afterwards when a page could not be painted.
void ShowPickerListPreview(QWidget* parent, PickerSheet sheet, PickerPrintOptions options = {});

// One list of a job of several.
struct PrintedList {
  PickerSheet sheet;
  PickerPrintOptions options;
};

// "Data → Tisk všech tras…": the same preview for the lists of all tours of a day in one job,
// each list starting on a new page (PaintPickerLists); "Čárové kódy" applies to all of them.
std::unique_ptr<QPrintPreviewDialog> MakePickerListsPreview(QWidget* parent,
                                                            std::vector<PrintedList> lists);
void ShowPickerListsPreview(QWidget* parent, std::vector<PrintedList> lists);

}  // namespace trasor
