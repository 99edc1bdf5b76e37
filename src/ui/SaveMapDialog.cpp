/*
 * Asks for the file to save a route map into and settles its format by the name's ending. The
 * filter chosen in the dialog supplies an ending through MapFileSuffix, both as the dialog's
 * default and in ResolveMapPath.
 */
#include "ui/SaveMapDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "drawing/RouteMapFile.h"
#include "ui/CzechFileDialog.h"

namespace trasor {

QStringList MapFileFilters() {
  return {QStringLiteral("Obrázek PNG (*.png)"), QStringLiteral("Obrázek SVG (*.svg)"),
          QStringLiteral("Dokument PDF (*.pdf)")};
}

// Looks for the pattern inside the filter's text, so the filters of MapFileFilters must keep
// theirs; text with neither pattern counts as PNG.
QString MapFileSuffix(const QString& filter) {
  if (filter.contains(QLatin1String("*.svg")))
    return QStringLiteral("svg");
  if (filter.contains(QLatin1String("*.pdf")))
    return QStringLiteral("pdf");
  return QStringLiteral("png");
}

// With the SVG filter "mapa" becomes "mapa.svg", while "mapa.pdf" stays as typed and the filter is
// disregarded.
QString ResolveMapPath(const QString& typedPath, const QString& chosenFilter) {
  if (PictureFormatOf(typedPath.toStdString()))
    return typedPath;
  return typedPath + QLatin1Char('.') + MapFileSuffix(chosenFilter);
}

std::optional<QString> MapFileDialogChooser::ChooseMapFile(const QString& suggestedName) {
  QFileDialog dialog(parent_, QStringLiteral("Uložit mapu trasy"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(MapFileFilters());
  PrepareFileDialog(dialog);
  if (!folder_.isEmpty())
    dialog.setDirectory(folder_);
  dialog.selectFile(suggestedName);
  // The dialog adds the chosen filter's ending to a bare name, so that it asks before replacing
  // the file that is really written.
  dialog.setDefaultSuffix(MapFileSuffix(MapFileFilters().constFirst()));
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog,
      [&dialog](const QString& filter) { dialog.setDefaultSuffix(MapFileSuffix(filter)); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  const QString path = dialog.selectedFiles().constFirst();
  // Remembered only after an accepted choice, so cancelling keeps the earlier folder.
  folder_ = QFileInfo(path).absolutePath();
  return ResolveMapPath(path, dialog.selectedNameFilter());
}

}  // namespace trasor
