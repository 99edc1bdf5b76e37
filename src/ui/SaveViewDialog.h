#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GridView.h"
#include "export/XlsxWorkbook.h"

class QWidget;

namespace trasor {

// The file formats of "Soubor → Uložit jako…", in the order the dialog offers them.
enum class SaveFormat {
  Xlsx,   // .xlsx workbook
  CsvCz,  // .csv as Czech spreadsheet programs open it: the window's default for .csv
  Csv,    // .csv for programs
  Json,   // .json: the run document, when the window has one to give
  Text,   // .txt: the text view
};

struct SaveTarget {
  QString path;
  SaveFormat format = SaveFormat::Xlsx;
};

// Where the window asks for the file to save into. The window never opens a file dialog itself,
// so a test can answer (as it answers messages through MessageSink).
class SaveFileChooser {
 public:
  virtual ~SaveFileChooser() = default;
  // `formats` in the order offered, the first one preselected; `suggestedName` is a file name
  // without a folder. nullopt when the user cancels.
  virtual std::optional<SaveTarget> ChooseSaveTarget(const QString& suggestedName,
                                                     const std::vector<SaveFormat>& formats) = 0;
};

// The ordinary chooser: Qt's save dialog over the window, which asks before it replaces a file
// and starts in the folder used last.
class FileDialogChooser : public SaveFileChooser {
 public:
  explicit FileDialogChooser(QWidget* parent) : parent_(parent) {}
  std::optional<SaveTarget> ChooseSaveTarget(const QString& suggestedName,
                                             const std::vector<SaveFormat>& formats) override;

 private:
  QWidget* parent_;
  QString folder_;
};

// The dialog's filter of a format, e.g. "Sešit Excel (*.xlsx)", and its file name ending.
QString SaveFormatFilter(SaveFormat format);
QString SaveFormatSuffix(SaveFormat format);  // "xlsx"

// The file and format for a name the user typed with a filter chosen. A known ending decides
// (.xlsx, .json, .txt; .csv in the chosen filter's dialect when a CSV filter is chosen, else as
// csv-cz, the window's default for .csv); a name without one gets the filter's ending.
SaveTarget ResolveSaveTarget(const QString& typedPath, SaveFormat chosenFilter);

// What the window hands over when it saves.
struct SaveSources {
  GridView shown;  // ShownGrid(the grid's cells, the view shown last): what the grid shows
  // The run document as JSON text; without it .json is not offered.
  std::function<std::string()> runDocument;
  DocumentProperties properties;  // for .xlsx; the title defaults to the view's name
};

// "Soubor → Uložit jako…": asks the chooser, then writes the file (atomically). Returns the path
// written, nullopt when the user cancelled. Throws ExportError when the file cannot be written;
// the window reports it as the error of the command.
std::optional<QString> SaveGridAs(SaveFileChooser& chooser, const SaveSources& sources);

}  // namespace trasor
