/*
 * Shows Qt's file dialog with a list of CSV encodings added and returns the picked path with the
 * chosen encoding. Each list entry carries its CsvEncoding as an int, and both the preselection
 * and the result go by that number, so captions can be reworded freely.
 */
#include "ui/WorkbookFileDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include "ui/CzechFileDialog.h"
#include "ui/WorkbookFiles.h"

namespace trasor {

namespace {

// The order of the list. An encoding left out here could be neither picked nor preselected, as
// findData would not find it.
constexpr CsvEncoding kChoices[] = {CsvEncoding::kAuto, CsvEncoding::kCp1250,
                                    CsvEncoding::kIso88592, CsvEncoding::kUtf8};

}  // namespace

QString EncodingCaption(CsvEncoding choice) {
  switch (choice) {
    case CsvEncoding::kAuto:
      return QStringLiteral("rozpoznat automaticky");
    case CsvEncoding::kCp1250:
      return QStringLiteral("Windows-1250");
    case CsvEncoding::kIso88592:
      return QStringLiteral("ISO-8859-2");
    case CsvEncoding::kUtf8:
      return QStringLiteral("UTF-8");
  }
  // With no default label above, a compiler can warn about an enumerator that has no caption.
  return {};
}

std::optional<ChosenWorkbook> ChooseWorkbookFile(QWidget* parent, const QString& startFolder,
                                                 CsvEncoding encoding) {
  QFileDialog dialog(parent, QStringLiteral("Import expediční dávky"), startFolder,
                     WorkbookFileFilter());
  // Set before layout() is asked for below: a native dialog offers no Qt grid to extend.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);

  auto* encodings = new QComboBox(&dialog);
  encodings->setObjectName(QStringLiteral("KodovaniCsv"));
  for (const CsvEncoding choice : kChoices)
    encodings->addItem(EncodingCaption(choice), static_cast<int>(choice));
  encodings->setCurrentIndex(encodings->findData(static_cast<int>(encoding)));
  auto* label = new QLabel(QStringLiteral("&Kódování CSV:"), &dialog);
  label->setBuddy(encodings);
  // Qt's own dialog lays itself out on a grid: look-in, files, name, type; the list goes under.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // Taken once, before the label is added: adding it raises rowCount, and both widgets belong in
    // the same new row.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(encodings, row, 1);
  }
  PrepareFileDialog(dialog);

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return ChosenWorkbook{dialog.selectedFiles().constFirst(),
                        static_cast<CsvEncoding>(encodings->currentData().toInt())};
}

}  // namespace trasor
