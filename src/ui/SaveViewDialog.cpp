/*
 * Saves the shown grid, or the run document, in a format the user picks. SaveGridAs works out the
 * formats on offer, asks the chooser for a path and format, and then writes either the JSON text
 * or a view file. The chooser's dialog identifies a format by the position of its filter, and
 * ResolveSaveTarget lets a known ending override that filter. Nothing is written before a target
 * has been chosen.
 */
#include "ui/SaveViewDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "export/AtomicFile.h"
#include "export/ExportError.h"
#include "export/ViewFile.h"
#include "ui/CzechFileDialog.h"

namespace trasor {
namespace {

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

// The first entry is the preselected format and gives the suggested name its ending, so the list
// must never be empty. JSON appears only when there is a run document.
std::vector<SaveFormat> OfferedFormats(const SaveSources& sources) {
  std::vector<SaveFormat> formats = {SaveFormat::Xlsx, SaveFormat::CsvCz, SaveFormat::Csv};
  if (sources.runDocument)
    formats.push_back(SaveFormat::Json);
  formats.push_back(SaveFormat::Text);
  return formats;
}

// A name a file can have on every system: the view's name without path separators.
QString SuggestedName(const GridView& view, SaveFormat format) {
  // A view named "Trasa 1/2" is suggested as "Trasa 1-2.xlsx"; a name that is blank after trimming
  // becomes "trasor.xlsx".
  QString name = QString::fromStdString(view.name).trimmed();
  name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
  if (name.isEmpty())
    name = QStringLiteral("trasor");
  return name + QLatin1Char('.') + SaveFormatSuffix(format);
}

// JSON is not a view format: SaveGridAs handles it before calling this, and here it would fall
// through to text.
ViewFileFormat ViewFormatOf(SaveFormat format) {
  switch (format) {
    case SaveFormat::Xlsx:
      return ViewFileFormat::Xlsx;
    case SaveFormat::CsvCz:
      return ViewFileFormat::CsvCz;
    case SaveFormat::Csv:
      return ViewFileFormat::Csv;
    case SaveFormat::Text:
    case SaveFormat::Json:
      break;
  }
  return ViewFileFormat::Text;
}

}  // namespace

QString SaveFormatFilter(SaveFormat format) {
  switch (format) {
    case SaveFormat::Xlsx:
      return Utf8("Sešit Excel (*.xlsx)");
    case SaveFormat::CsvCz:
      return Utf8("CSV pro český Excel, středníky (*.csv)");
    case SaveFormat::Csv:
      return Utf8("CSV pro programy, čárky (*.csv)");
    case SaveFormat::Json:
      return Utf8("Výsledek výpočtu JSON (*.json)");
    case SaveFormat::Text:
      return Utf8("Text (*.txt)");
  }
  return {};
}

QString SaveFormatSuffix(SaveFormat format) {
  switch (format) {
    case SaveFormat::Xlsx:
      return QStringLiteral("xlsx");
    case SaveFormat::CsvCz:
    case SaveFormat::Csv:
      return QStringLiteral("csv");
    case SaveFormat::Json:
      return QStringLiteral("json");
    case SaveFormat::Text:
      return QStringLiteral("txt");
  }
  return {};
}

// The ending is compared in lower case, but the path is returned as typed. An unknown ending
// counts as part of the name: "den.1" with the workbook filter becomes "den.1.xlsx".
SaveTarget ResolveSaveTarget(const QString& typedPath, SaveFormat chosenFilter) {
  const QString suffix = QFileInfo(typedPath).suffix().toLower();
  if (suffix == QLatin1String("xlsx"))
    return {typedPath, SaveFormat::Xlsx};
  if (suffix == QLatin1String("json"))
    return {typedPath, SaveFormat::Json};
  if (suffix == QLatin1String("txt"))
    return {typedPath, SaveFormat::Text};
  // Two formats share this ending, so the filter must tell them apart. "a.csv" typed under the
  // workbook filter is saved as CsvCz.
  if (suffix == QLatin1String("csv"))
    return {typedPath, chosenFilter == SaveFormat::Csv ? SaveFormat::Csv : SaveFormat::CsvCz};
  return {typedPath + QLatin1Char('.') + SaveFormatSuffix(chosenFilter), chosenFilter};
}

std::optional<SaveTarget> FileDialogChooser::ChooseSaveTarget(
    const QString& suggestedName, const std::vector<SaveFormat>& formats) {
  QFileDialog dialog(parent_, Utf8("Uložit jako"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (SaveFormat format : formats)
    filters.push_back(SaveFormatFilter(format));
  dialog.setNameFilters(filters);
  PrepareFileDialog(dialog);
  if (!folder_.isEmpty())
    dialog.setDirectory(folder_);
  dialog.selectFile(suggestedName);
  // The dialog adds the chosen filter's ending to a bare name, so that it asks before replacing
  // the file that is really written.
  const auto formatOfFilter = [&formats, &filters](const QString& filter) {
    // The filters were added in the order of `formats`, so a position in one is valid in the
    // other. A filter that is not found falls back to the first format.
    const auto index = filters.indexOf(filter);
    return index >= 0 ? formats[static_cast<std::size_t>(index)] : formats.front();
  };
  dialog.setDefaultSuffix(SaveFormatSuffix(formats.front()));
  // The handler refers to locals of this function, which are alive while exec runs and the user
  // switches filters.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, &formatOfFilter](const QString& filter) {
                     dialog.setDefaultSuffix(SaveFormatSuffix(formatOfFilter(filter)));
                   });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  const QString path = dialog.selectedFiles().constFirst();
  // Kept as soon as the choice is accepted, whether or not the later writing succeeds.
  folder_ = QFileInfo(path).absolutePath();
  return ResolveSaveTarget(path, formatOfFilter(dialog.selectedNameFilter()));
}

std::optional<QString> SaveGridAs(SaveFileChooser& chooser, const SaveSources& sources) {
  const std::vector<SaveFormat> formats = OfferedFormats(sources);
  const auto target =
      chooser.ChooseSaveTarget(SuggestedName(sources.shown, formats.front()), formats);
  if (!target)
    return std::nullopt;
  const std::string path = target->path.toStdString();
  if (target->format == SaveFormat::Json) {
    // JSON can arrive here without having been offered, because a typed ".json" decides the format
    // whatever filter is chosen.
    if (!sources.runDocument)
      throw ExportError(CannotWriteMessage(path, "výsledek výpočtu zatím není k dispozici"));
    // The document is produced only now, so cancelling or choosing another format never calls the
    // function.
    ReplaceFile(path, sources.runDocument());
  } else {
    WriteViewFile(sources.shown, path, ViewFormatOf(target->format), sources.properties);
  }
  return target->path;
}

}  // namespace trasor
