#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace trasor {

// How the file dialog asks the reader to decode a text (CSV) workbook. Automatic is the reader's
// own guess and the default; the others name the encoding outright, for a file whose letters the
// guess gets wrong (ISO-8859-2 taken for Windows-1250 turns "Ž" into "®").
enum class CsvEncodingChoice { Automatic, Windows1250, Iso88592, Utf8 };

// The captions of the dialog's list, in the order of the enumeration.
QString EncodingCaption(CsvEncodingChoice choice);

struct ChosenWorkbook {
  QString path;
  CsvEncodingChoice encoding = CsvEncodingChoice::Automatic;
};

// The window's "…" button: Qt's own open dialog (not the desktop's, so that it can hold the
// encoding list under the file type), starting in `startFolder` with `encoding` chosen. nullopt
// when the user cancels. The list is the QComboBox named "KodovaniCsv"; other workbook kinds
// carry their encoding themselves and ignore it.
std::optional<ChosenWorkbook> ChooseWorkbookFile(QWidget* parent, const QString& startFolder,
                                                 CsvEncodingChoice encoding);

}  // namespace trasor
