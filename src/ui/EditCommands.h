#pragma once

#include <QObject>

class QAction;
class QLineEdit;
class QWidget;

namespace trasor {

class StringGrid;

// The standard Copy, Cut and Paste of the menu "Úpravy". They act on the focused edit field, which
// is also the grid's cell editor while a cell is being edited, and are enabled as the selection,
// the field's read-only state and the clipboard allow. Copy on the focused grid copies its
// selected block.
class EditCommands : public QObject {
  Q_OBJECT

 public:
  explicit EditCommands(QWidget* window);

  QAction* Copy() const { return copy_; }
  QAction* Cut() const { return cut_; }
  QAction* Paste() const { return paste_; }

 public slots:
  void UpdateEnabled();

 private:
  static QLineEdit* FocusedField();
  static StringGrid* FocusedGrid();
  void ReadClipboard();
  void Watch(QWidget* focused);

  QAction* copy_;
  QAction* cut_;
  QAction* paste_;
  QLineEdit* watched_ = nullptr;
  StringGrid* watchedGrid_ = nullptr;
  bool clipboardHasText_ = false;
};

}  // namespace trasor
