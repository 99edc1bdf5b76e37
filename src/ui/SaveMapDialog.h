#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace trasor {

// Where "Uložit mapu…" asks for the picture file. The window never opens the dialog itself, so a
// test can answer (as it answers messages through MessageSink).
class MapFileChooser {
 public:
  virtual ~MapFileChooser() = default;
  // `suggestedName` is a file name without a folder; nullopt when the user cancels. The path's
  // ending says the format (.png, .svg or .pdf).
  virtual std::optional<QString> ChooseMapFile(const QString& suggestedName) = 0;
};

// The ordinary chooser: Qt's save dialog over the window, PNG first, which asks before it replaces
// a file and starts in the folder used last.
class MapFileDialogChooser : public MapFileChooser {
 public:
  explicit MapFileDialogChooser(QWidget* parent) : parent_(parent) {}
  std::optional<QString> ChooseMapFile(const QString& suggestedName) override;

 private:
  QWidget* parent_;
  QString folder_;
};

// The dialog's filters, PNG, SVG and PDF in this order, and the ending each gives a bare name.
QStringList MapFileFilters();
QString MapFileSuffix(const QString& filter);

// The path for a name typed with a filter chosen: a picture ending (.png, .svg, .pdf, in any case)
// decides; any other name gets the filter's ending added.
QString ResolveMapPath(const QString& typedPath, const QString& chosenFilter);

}  // namespace trasor
