#pragma once

#include <QLabel>
#include <QString>

namespace trasor {

// The note in the status line (the shortest routes, the positions off the route). It has room for
// two lines; a line wider than the window ends in "…", and the tooltip holds the whole note.
class StatusNote : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kLines = 2;

  explicit StatusNote(QWidget* parent = nullptr);

  // Lines are separated by '\n'; lines after the second are joined to it.
  void SetNote(const QString& note);
  const QString& Note() const { return note_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ShowFitted();

  QString note_;
};

}  // namespace trasor
