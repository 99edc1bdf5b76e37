#pragma once

#include <QString>
#include <optional>

#include "workbook/ReadOptions.h"

class QWidget;

namespace trasor {

// The captions of the dialog's encoding list. Automatic is the reader's own guess and the default;
// the others name the encoding outright, for a file whose letters the guess gets wrong
// (ISO-8859-2 taken for Windows-1250 turns "Ž" into "®").
QString EncodingCaption(CsvEncoding choice);

struct ChosenWorkbook {
  QString path;
  CsvEncoding encoding = CsvEncoding::kAuto;
};

// The window's "…" button: Qt's own open dialog (not the desktop's, so that it can hold the
// encoding list under the file type), starting in `startFolder` with `encoding` chosen. nullopt
// when the user cancels. The list is the QComboBox named "KodovaniCsv"; other workbook kinds
// carry their encoding themselves and ignore it.
std::optional<ChosenWorkbook> ChooseWorkbookFile(QWidget* parent, const QString& startFolder,
                                                 CsvEncoding encoding);

}  // namespace trasor
