/*
 * Routes three window-wide edit actions to whichever text field or grid has the keyboard focus,
 * and keeps their enabled state in step with it. Changes of focus, of the focused widget's
 * selection and of the clipboard all end in UpdateEnabled, which works the state out anew. Watch
 * moves the selection connections along with the focus, so at most one widget is observed at a
 * time.
 */
#include "ui/EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "ui/StringGrid.h"

namespace trasor {
namespace {

// The hint text before the bar is the tooltip, the text after it goes to the status bar.
QAction* MakeAction(QWidget* window, const char* name, const QString& caption,
                    const QKeySequence& shortcut, const QString& hint) {
  auto* action = new QAction(caption, window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(shortcut);
  // For "Copy|Copies the selection" the tooltip is "Copy" and the status tip is the rest; a hint
  // without a bar gives an empty status tip.
  action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
  action->setStatusTip(hint.section(QLatin1Char('|'), 1));
  return action;
}

}  // namespace

EditCommands::EditCommands(QWidget* window)
    : QObject(window),
      copy_(MakeAction(window, "Copy1", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                       QStringLiteral("Copy|Copies the selection and puts it on the Clipboard"))),
      cut_(MakeAction(window, "Cut1", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X),
                      QStringLiteral("Cut|Cuts the selection and puts it on the Clipboard"))),
      paste_(MakeAction(window, "Paste1", QStringLiteral("&Paste"),
                        QKeySequence(Qt::CTRL | Qt::Key_V),
                        QStringLiteral("Paste|Inserts Clipboard contents"))) {
  // The target is looked up when the action fires, not when it was enabled; with neither a field
  // nor a grid in focus nothing happens.
  connect(copy_, &QAction::triggered, this, [] {
    if (QLineEdit* field = FocusedField())
      field->copy();
    else if (StringGrid* grid = FocusedGrid())
      grid->CopySelection();
  });
  connect(cut_, &QAction::triggered, this, [] {
    if (QLineEdit* field = FocusedField())
      field->cut();
  });
  connect(paste_, &QAction::triggered, this, [] {
    if (QLineEdit* field = FocusedField())
      field->paste();
  });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Watch(now); });
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
          &EditCommands::ReadClipboard);
  // The signals report only later changes, so the first state has to be worked out here.
  ReadClipboard();
}

QLineEdit* EditCommands::FocusedField() {
  return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

StringGrid* EditCommands::FocusedGrid() {
  return qobject_cast<StringGrid*>(QApplication::focusWidget());
}

// Drops the connections to the previous widget before making new ones; otherwise each return of
// the focus would add another set. The grid's selection model is a separate sender and needs its
// own disconnect.
void EditCommands::Watch(QWidget* focused) {
  if (watched_ != nullptr)
    disconnect(watched_, nullptr, this, nullptr);
  if (watchedGrid_ != nullptr) {
    disconnect(watchedGrid_, nullptr, this, nullptr);
    disconnect(watchedGrid_->selectionModel(), nullptr, this, nullptr);
  }
  watched_ = qobject_cast<QLineEdit*>(focused);
  watchedGrid_ = qobject_cast<StringGrid*>(focused);
  if (watched_ != nullptr) {
    connect(watched_, &QLineEdit::selectionChanged, this, &EditCommands::UpdateEnabled);
    // Clears the pointer when the field dies, because the next Watch would otherwise disconnect
    // from a deleted object.
    connect(watched_, &QObject::destroyed, this, [this] {
      watched_ = nullptr;
      UpdateEnabled();
    });
  }
  if (watchedGrid_ != nullptr) {
    connect(watchedGrid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditCommands::UpdateEnabled);
    // The current cell can move without the selection changing, so this signal is followed as
    // well.
    connect(watchedGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &EditCommands::UpdateEnabled);
    connect(watchedGrid_, &QObject::destroyed, this, [this] {
      watchedGrid_ = nullptr;
      UpdateEnabled();
    });
  }
  UpdateEnabled();
}

// Asking the clipboard can mean a round trip to another program, so it is asked only when its
// content changes, not at every change of focus.
void EditCommands::ReadClipboard() {
  clipboardHasText_ = !QGuiApplication::clipboard()->text().isEmpty();
  UpdateEnabled();
}

// A read-only field with selected text allows copying but neither cutting nor pasting; a grid can
// only enable copying.
void EditCommands::UpdateEnabled() {
  const QLineEdit* field = FocusedField();
  const bool selection = field != nullptr && field->hasSelectedText();
  const bool writable = field != nullptr && !field->isReadOnly();
  const StringGrid* grid = FocusedGrid();
  copy_->setEnabled(selection || (grid != nullptr && grid->HasSelection()));
  cut_->setEnabled(selection && writable);
  paste_->setEnabled(writable && clipboardHasText_);
}

}  // namespace trasor
